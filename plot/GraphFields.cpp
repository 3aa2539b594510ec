// GraphFields: TfmFields, the dialog that links the required fields of an import to the named fields of a header line.
#include "plot/GraphFields.h"

#include "ui_GraphFields.h"

#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/ModalResult.h"

namespace {

// TidyMemo splits each memo line at the first occurrence of this text, so LinkClick and TidyMemo
// must use the same marker.
const QString LinkMarker = QStringLiteral("   <--Copy---   ");

} // namespace

TfmFields::TfmFields(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TfmFields>())
{
    ui_->setupUi(this);
    setFixedSize(size().expandedTo(sizeHint()));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, Guarded([this] { LinkClick(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TfmFields::~TfmFields() = default;

void TfmFields::Setup(const QStringList &required, const QStringList &input)
{
    ui_->lbRecFields->clear();
    ui_->lbRecFields->addItems(required);
    ui_->lbInputFields->clear();
    ui_->lbInputFields->addItems(input);
    // One slot per required field, each set to -1 for unlinked. Calling Setup again drops every
    // earlier link and clears the memo.
    links_.assign(size_t(required.size()), -1);
    ui_->Memo1->clear();
}

int TfmFields::LinkOf(int required) const
{
    // An index outside the required list gives -1 instead of failing.
    return required >= 0 && size_t(required) < links_.size() ? links_[size_t(required)] : -1;
}

void TfmFields::LinkClick()
{
    const int required = ui_->lbRecFields->currentRow();
    const int input = ui_->lbInputFields->currentRow();
    // A list can have a current row with nothing selected, so both the row and the selection are
    // checked.
    if (required < 0 || input < 0 || !ui_->lbRecFields->currentItem()->isSelected() ||
        !ui_->lbInputFields->currentItem()->isSelected()) {
        MessageDlg(QStringLiteral("Select both fields"), mtWarning, {mbOK});
        return;
    }
    // A later link for the same required field overwrites the earlier one.
    links_[size_t(required)] = input;
    ui_->Memo1->appendPlainText(ui_->lbRecFields->item(required)->text() + LinkMarker +
                                ui_->lbInputFields->item(input)->text());
    TidyMemo();
}

// One line per link made last: an earlier line with the same required or
// the same input name goes.
void TfmFields::TidyMemo()
{
    QStringList lines = ui_->Memo1->toPlainText().split(QLatin1Char('\n'));
    auto requiredOf = [](const QString &line) { return line.left(line.indexOf(LinkMarker)); };
    auto inputOf = [](const QString &line) { return line.mid(line.indexOf(LinkMarker) + LinkMarker.size()); };
    QStringList kept;
    // Walked from the last line back, so the newest line for a name survives. For example, "A
    // <--Copy--- B" then "C <--Copy--- B" leaves only the second line.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString &line = lines[i];
        const bool superseded = std::any_of(kept.begin(), kept.end(), [&](const QString &later) {
            return requiredOf(later) == requiredOf(line) || inputOf(later) == inputOf(line);
        });
        if (!superseded)
            kept.prepend(line);
    }
    ui_->Memo1->setPlainText(kept.join(QLatin1Char('\n')));
}
