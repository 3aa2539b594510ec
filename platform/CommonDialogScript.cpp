/*
 * Queues scripted answers by dialog kind and hands them to the dialogs in order. Scripts nest: the
 * constructor makes the new script active and remembers the one before it, and the destructor puts
 * that one back, so scripts must end in the reverse order of their creation. The chaining methods
 * append a step to the queue of their kind. Each next method first records the dialog in asked_,
 * then takes the front entry of its queue through takeNext.
 */
#include "platform/CommonDialogScript.h"

#include "platform/FileDialogs.h"
#include "platform/Headless.h"

namespace {

CommonDialogScript *activeScript = nullptr;

template <typename T>
T takeNext(QList<T> &queue, const QString &what)
{
    // An empty queue is passed to Headless::FailUnanswered with the dialog's description; by then
    // asked_ already holds that dialog.
    if (queue.isEmpty())
        Headless::FailUnanswered(what + QStringLiteral(" (script has no answer of this kind left)"));
    return queue.takeFirst();
}

} // namespace

CommonDialogScript::CommonDialogScript() : previous_(activeScript)
{
    activeScript = this;
}

CommonDialogScript::~CommonDialogScript()
{
    activeScript = previous_;
}

CommonDialogScript *CommonDialogScript::active()
{
    return activeScript;
}

CommonDialogScript &CommonDialogScript::chooseFile(const QString &fileName, int filterIndex)
{
    // The answer is fixed when it is queued; the dialog it is given to is ignored.
    return fileStep([=](const TOpenDialog &) { return std::optional<FileAnswer>({fileName, filterIndex}); });
}

CommonDialogScript &CommonDialogScript::cancelFile()
{
    return fileStep([](const TOpenDialog &) { return std::optional<FileAnswer>(); });
}

CommonDialogScript &CommonDialogScript::fileStep(FileStep step)
{
    files_.append(std::move(step));
    return *this;
}

CommonDialogScript &CommonDialogScript::chooseColor(TColor color)
{
    colors_.append(color);
    return *this;
}

CommonDialogScript &CommonDialogScript::cancelColor()
{
    colors_.append(std::nullopt);
    return *this;
}

CommonDialogScript &CommonDialogScript::chooseFont(const QFont &font)
{
    fonts_.append(font);
    return *this;
}

CommonDialogScript &CommonDialogScript::cancelFont()
{
    fonts_.append(std::nullopt);
    return *this;
}

CommonDialogScript &CommonDialogScript::print(PrinterStep step)
{
    prints_.append(std::move(step));
    return *this;
}

CommonDialogScript &CommonDialogScript::printerSetup(PrinterStep step)
{
    setups_.append(std::move(step));
    return *this;
}

qsizetype CommonDialogScript::pending() const
{
    // Answers left across all five kinds: two queued files and one colour give 3.
    return files_.size() + colors_.size() + fonts_.size() + prints_.size() + setups_.size();
}

std::optional<CommonDialogScript::FileAnswer> CommonDialogScript::nextFile(const TOpenDialog &dialog)
{
    const QString what = (dialog.IsSaveDialog() ? QStringLiteral("save: ") : QStringLiteral("open: "))
                         + dialog.Title;
    asked_.append(what);
    // A file step is a function, so it runs only now and may look at the dialog, such as its
    // title.
    return takeNext(files_, QStringLiteral("the file dialog \"%1\"").arg(what))(dialog);
}

std::optional<TColor> CommonDialogScript::nextColor(TColor)
{
    asked_.append(QStringLiteral("color"));
    return takeNext(colors_, QStringLiteral("the colour dialog"));
}

std::optional<QFont> CommonDialogScript::nextFont(const QFont &)
{
    asked_.append(QStringLiteral("font"));
    return takeNext(fonts_, QStringLiteral("the font dialog"));
}

bool CommonDialogScript::nextPrint(QPrinter &printer)
{
    asked_.append(QStringLiteral("print"));
    return takeNext(prints_, QStringLiteral("the print dialog"))(printer);
}

bool CommonDialogScript::nextPrinterSetup(QPrinter &printer)
{
    asked_.append(QStringLiteral("printer setup"));
    return takeNext(setups_, QStringLiteral("the printer setup dialog"))(printer);
}
