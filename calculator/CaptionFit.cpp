// Button captions drawn in a smaller font where they would be cut.

#include "calculator/CaptionFit.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QObject>
#include <QCoreApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QTabBar>

#include "controls/ZarvoTrctrls.h"

namespace CaptionFit {

namespace {

constexpr double SmallestPointSize = 6.0;
const char *const DesignFontProperty = "CaptionFitDesignFont";
const char *const FittedFontProperty = "CaptionFitFittedFont";

QRect CaptionRoom(const QAbstractButton &button)
{
    if (auto *radio = qobject_cast<const TZarvoRadioButton *>(&button))
        return radio->TextRect();
    return button.rect().adjusted(1, 1, -1, -1);
}

bool Fits(const QFont &font, const QString &caption, const QRect &room)
{
    const QFontMetrics metrics(font);
    for (const QString &line : caption.split(QLatin1Char('\n')))
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    return true;
}

// The font the button was designed with, or the largest smaller size of it
// in which the caption fits.
void FitCaption(QAbstractButton &button)
{
    // A font the program gave the button since the last fit is its design now.
    QVariant design = button.property(DesignFontProperty);
    if (!design.isValid() || button.property(FittedFontProperty).value<QFont>() != button.font()) {
        design = button.font();
        button.setProperty(DesignFontProperty, design);
    }
    QFont font = design.value<QFont>();
    QString caption = button.text().trimmed();
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    const QRect room = CaptionRoom(button);
    if (!caption.isEmpty() && font.pointSizeF() > 0)
        while (!Fits(font, caption, room) && font.pointSizeF() - 0.5 >= SmallestPointSize)
            font.setPointSizeF(font.pointSizeF() - 0.5);
    button.setProperty(FittedFontProperty, font);
    if (font != button.font())
        button.setFont(font);
}

class TCaptionWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Captions change without an event of their own: each paint looks,
        // and fits again what changed since the last fit.
        if (event->type() == QEvent::Paint || event->type() == QEvent::Resize)
            if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
                TFit now{button->text(), CaptionRoom(*button), button->font()};
                TFit &last = Fits[button];
                if (now.Caption != last.Caption || now.Room != last.Room || now.Font != last.Font) {
                    FitCaption(*button);
                    now.Font = button->font();
                    last = now;
                }
            }
        return false;
    }

private:
    // What a button's last fit was made for: its caption, its room and the
    // font it left.
    struct TFit
    {
        QString Caption;
        QRect Room;
        QFont Font;
    };
    QHash<const QObject *, TFit> Fits;
};

} // namespace

void CompactTabs(QTabBar &bar)
{
    class TCompactTabStyle : public QProxyStyle
    {
    public:
        int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
        {
            if (metric == PM_TabBarTabHSpace)
                return 8;
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    };
    // One style for every such bar, living as long as the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new TCompactTabStyle;
        style->setParent(QCoreApplication::instance());
    }
    bar.setStyle(style);
    bar.setElideMode(Qt::ElideNone);
    bar.setUsesScrollButtons(true);
}

void KeepCaptionsWhole(QWidget &root)
{
    auto *watcher = new TCaptionWatcher(&root);
    for (QAbstractButton *button : root.findChildren<QAbstractButton *>())
        button->installEventFilter(watcher);
    // Radio items a group makes later join as they are first shown.
    struct TGroupWatcher : QObject
    {
        QObject *Watcher;
        explicit TGroupWatcher(QObject *parent, QObject *watcher) : QObject(parent), Watcher(watcher) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::ChildPolished)
                if (auto *button = qobject_cast<QAbstractButton *>(static_cast<QChildEvent *>(event)->child()))
                    button->installEventFilter(Watcher);
            return false;
        }
    };
    auto *groups = new TGroupWatcher(&root, watcher);
    for (TCustomTrRadioGroup *group : root.findChildren<TCustomTrRadioGroup *>())
        group->installEventFilter(groups);
}

} // namespace CaptionFit
