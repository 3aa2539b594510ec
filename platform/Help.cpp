#include "platform/Help.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

static void loadHelpResources()
{
    // The pages live in the platform library, a static library: the linker
    // keeps their resource data only when it is named here.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)loaded;
}

namespace {

QString folderOf(HelpFile file)
{
    return file == HelpFile::Plot ? QStringLiteral(":/help/plot/") : QStringLiteral(":/help/calc/");
}

struct HelpWindowParts
{
    QWidget *window = nullptr;
    QTextBrowser *browser = nullptr;
};

HelpWindowParts &parts()
{
    static HelpWindowParts p;
    if (!p.window) {
        p.window = new QWidget(nullptr, Qt::Window);
        p.window->setObjectName(QStringLiteral("HelpWindow"));
        p.window->setWindowTitle(QStringLiteral("Nolix Help"));
        p.window->resize(640, 480);
        // The window lives for the rest of the run once opened; closing only
        // hides it.
        auto *layout = new QVBoxLayout(p.window);
        layout->setContentsMargins(0, 0, 0, 0);
        p.browser = new QTextBrowser(p.window);
        p.browser->setObjectName(QStringLiteral("helpBrowser"));
        p.browser->setOpenExternalLinks(false);
        layout->addWidget(p.browser);
        QObject::connect(p.browser, &QTextBrowser::sourceChanged, p.window, [] {
            const QString title = parts().browser->documentTitle();
            parts().window->setWindowTitle(title.isEmpty() ? QStringLiteral("Nolix Help") : title);
        });
    }
    return p;
}

// A modal window blocks every other window but its own: help opened from it
// (F1 in the converter, the set-variable dialog's "Help") belongs to it while
// it is open, so that its links, scrolling and close keys work beside it.
// Once the modal window is hidden the help window stands alone again.
class TModalOwner : public QObject
{
public:
    using QObject::QObject;

    void Follow(QWidget &help)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == &help)
            modal = nullptr;
        if (FModal)
            FModal->removeEventFilter(this);
        FModal = modal;
        help.winId(); // the native window the owner is set on
        QWindow *owner = modal ? modal->windowHandle() : nullptr;
        help.windowHandle()->setTransientParent(owner);
        if (modal)
            modal->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FModal && event->type() == QEvent::Hide) {
            FModal->removeEventFilter(this);
            FModal = nullptr;
            if (QWindow *handle = parts().window->windowHandle())
                handle->setTransientParent(nullptr);
        }
        return false;
    }

private:
    QPointer<QWidget> FModal;
};

TModalOwner &modalOwner()
{
    static auto *owner = new TModalOwner(parts().window);
    return *owner;
}

} // namespace

QString HelpPage(HelpFile file, int topic)
{
    loadHelpResources();
    const QString folder = folderOf(file);
    const QString page = folder + QString::number(topic) + QStringLiteral(".html");
    return QFile::exists(page) ? page : folder + QStringLiteral("contents.html");
}

QWidget &HelpWindow()
{
    return *parts().window;
}

QTextBrowser &HelpBrowser()
{
    return *parts().browser;
}

namespace {

void showInHelpWindow(const QUrl &url)
{
    HelpWindowParts &p = parts();
    p.browser->setSource(url);
    modalOwner().Follow(*p.window);
    p.window->show();
    p.window->raise();
    p.window->activateWindow();
}

} // namespace

void Help(HelpFile file, int topic)
{
    showInHelpWindow(QUrl(QStringLiteral("qrc") + HelpPage(file, topic)));
}

void HelpSection(HelpFile file, const QString &pageAndSection)
{
    loadHelpResources();
    showInHelpWindow(QUrl(QStringLiteral("qrc") + folderOf(file) + pageAndSection));
}

bool Help(const QString &helpFileName, int topic)
{
    const QString name = QFileInfo(QString(helpFileName).replace(u'\\', u'/')).fileName();
    if (name.compare(QStringLiteral("Nolix.hlp"), Qt::CaseInsensitive) == 0)
        Help(HelpFile::Calculator, topic);
    else if (name.compare(QStringLiteral("Plot.HLP"), Qt::CaseInsensitive) == 0)
        Help(HelpFile::Plot, topic);
    else
        return false;
    return true;
}
