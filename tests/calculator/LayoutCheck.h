#pragma once

// Walks a window's visible controls and lists what a reader cannot read:
// a caption wider or taller than its control, an edit or drop-down too low
// for a line of its text, a group frame or caption crossing a control, a
// control outside its parent or over a sibling, a tab text cut or tabs
// behind scroll arrows, a small table that hides some of its columns, an
// up-down too small for its arrows, a window caption that its title bar
// would cut.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStackedWidget>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include <utility>

#include "controls/ZarvoTrctrls.h"

class LayoutCheck
{
public:
    // Sibling pairs that overlap on purpose (a drop-down lying behind its
    // edit so that only its button shows).
    void AllowOverlap(const QString &a, const QString &b) { FAllowed.insert({a, b}); FAllowed.insert({b, a}); }

    QStringList Walk(QWidget &window)
    {
        FProblems.clear();
        if (window.isWindow())
            CheckTitle(window);
        WalkChildren(window);
        return FProblems;
    }

    // Every page of every page control of the window in turn, pages inside
    // pages too; each problem told once.
    QStringList WalkEveryPage(QWidget &window)
    {
        QStringList problems = Walk(window);
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
            BringForward(tabs, window);
            if (!tabs->isVisible())
                continue;
            const int kept = tabs->currentIndex();
            QTabBar *bar = tabs->tabBar();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                // Clicked as a user does where the tab shows.
                if (bar->rect().contains(bar->tabRect(i)))
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                else
                    tabs->setCurrentIndex(i);
                QApplication::processEvents();
                for (const QString &problem : Walk(window))
                    if (!problems.contains(problem))
                        problems << problem;
            }
            tabs->setCurrentIndex(kept);
        }
        return problems;
    }

private:
    static QString Name(const QWidget *w)
    {
        QString name = w->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(w->metaObject()->className());
        return w->parentWidget() ? Name(w->parentWidget()) + QLatin1Char('/') + name : name;
    }

    static QString PlainCaption(QString text)
    {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        return text;
    }

    void Problem(const QWidget *w, const QString &what) { FProblems << Name(w) + QStringLiteral(": ") + what; }

    // The pages that hold the widget come to the front.
    static void BringForward(QWidget *w, QWidget &window)
    {
        for (QWidget *page = w; page && page != &window; page = page->parentWidget())
            if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
                if (auto *outer = qobject_cast<QTabWidget *>(stack->parentWidget()))
                    outer->setCurrentWidget(page);
        QApplication::processEvents();
    }

    // A window manager elides a caption that does not fit between the title
    // bar's icon and its buttons. Room is kept for those on both sides, as a
    // centred caption needs, and the caption measured in a bold face a size
    // larger than the window's, as title bars commonly use.
    void CheckTitle(QWidget &window)
    {
        const QString title = window.windowTitle();
        if (title.isEmpty())
            return;
        QFont font = window.font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        const int width = QFontMetrics(font, &window).horizontalAdvance(title);
        const int room = window.width() - 2 * (60 * window.logicalDpiX() / 96);
        if (width > room)
            Problem(&window, QStringLiteral("caption \"%1\" is %2 px wide in a title bar with %3 px for it")
                                 .arg(title).arg(width).arg(room));
    }

    // A table of a few columns shows them all side by side.
    void CheckColumns(QTableView &table)
    {
        const int columns = table.model() ? table.model()->columnCount() : 0;
        if (columns == 0 || columns > 3)
            return;
        int shown = 0;
        for (int column = 0; column < columns; ++column) {
            const int left = table.columnViewportPosition(column);
            const int right = left + table.columnWidth(column);
            if (!table.isColumnHidden(column) && left >= 0 && right <= table.viewport()->width())
                ++shown;
        }
        if (shown < columns)
            Problem(&table, QStringLiteral("shows %1 of its %2 columns whole").arg(shown).arg(columns));
    }

    void CheckFits(const QWidget *w, const QString &text, const QRect &room)
    {
        const QFontMetrics fm = w->fontMetrics();
        // Each line of a caption must fit on its own.
        for (const QString &line : PlainCaption(text).split(QLatin1Char('\n'))) {
            const int width = fm.horizontalAdvance(line);
            if (width > room.width())
                Problem(w, QStringLiteral("\"%1\" is %2 px wide in %3 px").arg(line).arg(width).arg(room.width()));
        }
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        if (fm.height() * lines > room.height() + 1)
            Problem(w, QStringLiteral("\"%1\" is %2 px high in %3 px").arg(text).arg(fm.height() * lines).arg(room.height()));
    }

    // An edit's or a drop-down's line of text, whatever it holds, within its
    // text room.
    void CheckLineHeight(const QWidget *w, const QRect &room)
    {
        const int height = w->fontMetrics().height();
        if (height > room.height() + 1)
            Problem(w, QStringLiteral("a line of text is %1 px high in %2 px").arg(height).arg(room.height()));
    }

    void CheckCaption(QWidget *w)
    {
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                return;
            QString text = label->text();
            if (Qt::mightBeRichText(text)) {
                QTextDocument doc;
                doc.setHtml(text);
                text = doc.toPlainText();
            }
            CheckFits(w, text, label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0));
        } else if (auto *zarvo = qobject_cast<TZarvoRadioButton *>(w)) {
            CheckFits(w, zarvo->text(), zarvo->TextRect());
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton o;
            o.initFrom(radio);
            o.text = radio->text();
            CheckFits(w, radio->text(), radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, radio));
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            if (check->text().isEmpty())
                return;
            QStyleOptionButton o;
            o.initFrom(check);
            o.text = check->text();
            CheckFits(w, check->text(), check->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, check));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty() || (qobject_cast<QToolButton *>(w) && !button->icon().isNull() &&
                                             static_cast<QToolButton *>(w)->toolButtonStyle() == Qt::ToolButtonIconOnly))
                return;
            // A button's face keeps a pixel of frame on each side.
            CheckFits(w, button->text().trimmed(), button->rect().adjusted(1, 1, -1, -1));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QStyleOptionFrame o;
            o.initFrom(edit);
            o.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, edit) : 0;
            CheckLineHeight(w, edit->style()->subElementRect(QStyle::SE_LineEditContents, &o, edit)
                                   .marginsRemoved(edit->textMargins()));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox o;
            o.initFrom(combo);
            o.editable = combo->isEditable();
            CheckLineHeight(w, combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo));
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            CheckColumns(*table);
        } else if (w->inherits("TUpDown")) {
            // Two arrows, one above the other, each wide and high enough to see and hit.
            if (w->width() < 12 || w->height() < 16)
                Problem(w, QStringLiteral("up-down of %1 x %2 px is too small for its arrows")
                               .arg(w->width())
                               .arg(w->height()));
        }
    }

    void CheckGroupFrame(QGroupBox &box)
    {
        QStyleOptionGroupBox o;
        o.initFrom(&box);
        o.text = box.title();
        o.lineWidth = 1;
        o.subControls = QStyle::SC_GroupBoxFrame | (box.title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
        o.textAlignment = box.alignment();
        QRect frame = box.style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, &box);
        QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, &box);
        // The program's group boxes draw their own frame and caption.
        if (auto *own = qobject_cast<TCustomTrGroupBox *>(&box)) {
            frame = own->FrameRect();
            label = own->CaptionRect();
        }
        if (!box.title().isEmpty()) {
            const int width = box.fontMetrics().horizontalAdvance(PlainCaption(box.title()));
            if (width > box.width() - 8)
                Problem(&box, QStringLiteral("title \"%1\" is %2 px wide in %3 px").arg(box.title()).arg(width).arg(box.width() - 8));
        }
        for (QWidget *child : VisibleChildren(box)) {
            const QRect r = child->geometry();
            // The frame's top line runs at frame.top(); a control must start below it.
            if (r.top() <= frame.top())
                Problem(child, QStringLiteral("crosses the top frame line of %1 (y %2, line at %3)")
                                   .arg(box.objectName()).arg(r.top()).arg(frame.top()));
            if (!box.title().isEmpty() && r.intersects(label))
                Problem(child, QStringLiteral("covers the title of %1").arg(box.objectName()));
        }
    }

    void CheckTabs(QTabWidget &tabs)
    {
        QTabBar *bar = tabs.tabBar();
        for (QToolButton *arrow : bar->findChildren<QToolButton *>())
            if (arrow->isVisible())
                Problem(bar, QStringLiteral("tabs need scroll arrows"));
        int used = 0;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QRect r = bar->tabRect(i);
            used += r.width();
            const int width = bar->fontMetrics().horizontalAdvance(PlainCaption(bar->tabText(i)));
            if (width > r.width() - 4)
                Problem(bar, QStringLiteral("tab \"%1\" is %2 px wide in %3 px").arg(bar->tabText(i)).arg(width).arg(r.width() - 4));
        }
        if (used > tabs.width())
            Problem(bar, QStringLiteral("tabs take %1 px of %2 px").arg(used).arg(tabs.width()));
    }

    // A control's own parts (a combo box's button, a scroll area's bars)
    // are not the window's controls.
    static bool IsLeaf(const QWidget &w)
    {
        return qobject_cast<const QComboBox *>(&w) || qobject_cast<const QAbstractScrollArea *>(&w) ||
               qobject_cast<const QLineEdit *>(&w) || qobject_cast<const QAbstractButton *>(&w) ||
               qobject_cast<const QLabel *>(&w) || qobject_cast<const QTabBar *>(&w) ||
               w.inherits("QAbstractSpinBox") || w.inherits("TUpDown");
    }

    static QList<QWidget *> VisibleChildren(QWidget &parent)
    {
        QList<QWidget *> out;
        for (QObject *o : parent.children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && w->isVisibleTo(&parent) && !w->objectName().startsWith(QLatin1String("qt_")))
                out << w;
        }
        return out;
    }

    void WalkChildren(QWidget &parent)
    {
        if (auto *tabs = qobject_cast<QTabWidget *>(&parent)) {
            CheckTabs(*tabs);
            if (tabs->currentWidget())
                WalkChildren(*tabs->currentWidget());
            return;
        }
        if (auto *box = qobject_cast<QGroupBox *>(&parent))
            CheckGroupFrame(*box);
        const QList<QWidget *> children = VisibleChildren(parent);
        for (qsizetype i = 0; i < children.size(); ++i) {
            QWidget *w = children[i];
            if (!parent.rect().contains(w->geometry()))
                Problem(w, QStringLiteral("reaches outside its parent"));
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                QWidget *v = children[j];
                if (w->geometry().intersects(v->geometry()) && !FAllowed.contains({w->objectName(), v->objectName()}))
                    Problem(w, QStringLiteral("overlaps %1").arg(v->objectName()));
            }
            CheckCaption(w);
            if (!IsLeaf(*w))
                WalkChildren(*w);
        }
    }

    QStringList FProblems;
    QSet<std::pair<QString, QString>> FAllowed;
};

inline void ExpectReadable(const QStringList &problems, const QString &where)
{
    EXPECT_TRUE(problems.isEmpty()) << where.toStdString() << ":\n  "
                                    << problems.join(QStringLiteral("\n  ")).toStdString();
}
