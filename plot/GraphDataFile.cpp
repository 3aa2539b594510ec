// GraphDataFile: TfmFileData, the dialog that shows an ASCII data file and takes its X and Y columns and delimiters.
#include "plot/GraphDataFile.h"

#include "ui_GraphDataFile.h"

#include "graph/GraphValidates.h"
#include "plot/GraphImportFields.h"
#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/ModalResult.h"
#include "platform/NumberText.h"

#include <stdexcept>

using GraphValidates::TIntValidate;

namespace {

// Checked in ApplyDelimiters: a longer user text is refused with a message.
constexpr int MaxUserDelimiters = 6;
// What the preview reads at most besides its lines: the memo lays out very
// long lines slowly, and a data line of 1000 fields fits in one.
constexpr qint64 MaxPreviewBytes = 2 * 1024 * 1024;
// The most one line may take; it is passed to TextFileHead::read with the line and total byte
// limits.
constexpr qint64 MaxPreviewLineBytes = 64 * 1024;

} // namespace

// False only when the file dialog is cancelled; a file that cannot be read throws
// std::runtime_error carrying the reader's message, so the caller must catch it.
bool AskAsciiDataFile(QWidget *parent, qsizetype maxLines, TextFileHead::Head &head)
{
    TOpenDialog dialog;
    dialog.Title = QStringLiteral("ASCII Data File Selection");
    dialog.Filter = QStringLiteral("Any ASCII files (*.*)|*.*");
    dialog.Options = {ofFileMustExist, ofHideReadOnly, ofEnableSizing};
    if (!dialog.Execute(parent))
        return false;
    QString error;
    if (!TextFileHead::read(dialog.FileName, {maxLines, MaxPreviewBytes, MaxPreviewLineBytes}, head, &error))
        throw std::runtime_error(error.toStdString());
    return true;
}

TfmFileData::TfmFileData(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TfmFileData>())
{
    ui_->setupUi(this);
    // The note stays hidden until SetLines finds the file cut off.
    ui_->lbLeftOut->hide();
    setFixedSize(size().expandedTo(sizeHint()));
    // Both columns take 1 to 1000; the captions name the field in the validators' messages.
    xValidate_ = std::make_unique<TIntValidate>(1, 1000, ui_->edXColumn, this, QStringLiteral("X Column"));
    yValidate_ = std::make_unique<TIntValidate>(1, 1000, ui_->edYColumn, this, QStringLiteral("Y Column"));
    connect(ui_->chUserDefine, &QCheckBox::clicked, this, Guarded([this] { UserDefineClick(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, Guarded([this] { OkClick(); }));
    // Cancel closes at once, while OK closes only through OkClick's checks.
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfmFileData::~TfmFileData() = default;

void TfmFileData::SetLines(const TextFileHead::Head &head)
{
    ui_->Memo1->setPlainText(head.lines.join(QLatin1Char('\n')));
    QLabel &note = *ui_->lbLeftOut;
    note.setVisible(head.more);
    if (!head.more)
        return;
    // A cut-off file with no lines means its first line alone passed the limits.
    if (head.lines.isEmpty())
        note.setText(QStringLiteral("The file's first line is too long to read: nothing was taken from it."));
    else
        note.setText(QStringLiteral("Only the first %1 lines are shown and taken; the rest of the file was left out.")
                         .arg(head.lines.size()));
    // The size is taken again because the note's text may need more room than the dialog had.
    setFixedSize(size().expandedTo(sizeHint()));
}

int TfmFileData::XColumn() const
{
    // 0 is passed as the fallback for a text that gives no number.
    return NumberText::textToInt(ui_->edXColumn->text(), 0);
}

int TfmFileData::YColumn() const
{
    return NumberText::textToInt(ui_->edYColumn->text(), 0);
}

void TfmFileData::OkClick()
{
    // The Y column is checked only once X passes; a refused value keeps the dialog open.
    if (xValidate_->Validate() && yValidate_->Validate())
        done(mrOk);
}

// The field starts empty, as in the export dialog: a placeholder would
// become delimiters of its own.
void TfmFileData::UserDefineClick()
{
    // Checked, the field starts empty so only typed characters become delimiters; the "(none)"
    // shown when unchecked is never read, since ApplyDelimiters takes the text only while the box
    // is checked.
    if (ui_->chUserDefine->isChecked()) {
        ui_->edUserDefine->clear();
        ui_->edUserDefine->setEnabled(true);
        ui_->edUserDefine->setFocus();
    } else {
        ui_->edUserDefine->setText(QStringLiteral("(none)"));
        ui_->edUserDefine->setEnabled(false);
    }
}

bool TfmFileData::ApplyDelimiters()
{
    // A column whose text does not read as a usable number stops here with a message, before
    // anything is written.
    if (!NumberText::textToInt(ui_->edXColumn->text())) {
        MessageDlg(QStringLiteral("Column for X undefined"), mtError, {mbOK});
        return false;
    }
    if (!NumberText::textToInt(ui_->edYColumn->text())) {
        MessageDlg(QStringLiteral("Column for Y undefined"), mtError, {mbOK});
        return false;
    }
    const auto &c = *ui_;
    const QString user = c.chUserDefine->isChecked() ? c.edUserDefine->text() : QString();
    // Over six characters, nothing is written and the dialog reports it.
    if (user.size() > MaxUserDelimiters) {
        MessageDlg(QStringLiteral("The number of User Define charakters must be <=6."), mtError, {mbOK});
        return false;
    }
    // The first four places are fixed: space, comma, tab and slash, each a NUL character when
    // unchecked, so each keeps its position. Space and tab checked with user text ";" gives space,
    // NUL, tab, NUL, ";".
    QString &delimiters = ImportDelimiters();
    const QChar none(0);
    QString chosen;
    chosen += c.chSpace->isChecked() ? QChar(QLatin1Char(' ')) : none;
    chosen += c.chComma->isChecked() ? QChar(QLatin1Char(',')) : none;
    chosen += c.chTab->isChecked() ? QChar(QLatin1Char('\t')) : none;
    chosen += c.chSlash->isChecked() ? QChar(QLatin1Char('/')) : none;
    // Without "User define" the places from the fifth on stay as they were.
    delimiters = chosen + (c.chUserDefine->isChecked() ? user : delimiters.mid(4));
    return true;
}
