// GraphTicksProp: TfmGraphTicks, the dialog of one axis' major and minor ticks, and the interface of the dialog that opens it.
#include "plot/GraphTicksProp.h"

#include "ui_GraphTicksProp.h"

#include "graph/GraphAxes.h"
#include "graph/GraphLimits.h"
#include "graph/GraphValidates.h"
#include "platform/HandlerEdge.h"
#include "platform/NumberText.h"
#include "platform/RunModal.h"

using GraphValidates::TIntValidate;

// Edits one axis' tick settings in a modal dialog. Every handler wired here writes straight into
// axis_->Ticks and then tells the caller through Changed, which marks the change and applies it if
// live update is on. Execute must come first: it sets axis_ and caller_, fills the controls under
// loading_ so the fill is not taken as edits, and creates the two length validators for the modal
// run only. The arrow buttons only rewrite the length text; the textChanged handlers do the
// writing.
TfmGraphTicks::TfmGraphTicks(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TfmGraphTicks>())
{
    ui_->setupUi(this);
    // The size is fixed, and no smaller than the layout's hint.
    setFixedSize(size().expandedTo(sizeHint()));
    auto &c = *ui_;
    connect(c.chMjVisible, &QCheckBox::toggled, this, Guarded([this](bool on) {
                // loading_ is set while Execute fills the controls.
                if (loading_)
                    return;
                axis_->Ticks->MajorVisible = on;
                Changed();
            }));
    connect(c.chMiVisible, &QCheckBox::toggled, this, Guarded([this](bool on) {
                if (loading_)
                    return;
                axis_->Ticks->MinorVisible = on;
                Changed();
            }));
    connect(c.edMjLength, &QLineEdit::textChanged, this, Guarded([this] { LengthChanged(true); }));
    connect(c.edMiLength, &QLineEdit::textChanged, this, Guarded([this] { LengthChanged(false); }));
    // The arrows change only the text; the length is stored by the textChanged handler through
    // LengthChanged.
    connect(c.SpeedButton4, &QToolButton::clicked, this, [this] { StepUp(ui_->edMjLength); });
    connect(c.SpeedButton1, &QToolButton::clicked, this, [this] { StepDown(ui_->edMjLength); });
    connect(c.SpeedButton3, &QToolButton::clicked, this, [this] { StepUp(ui_->edMiLength); });
    connect(c.SpeedButton2, &QToolButton::clicked, this, [this] { StepDown(ui_->edMiLength); });
    connect(c.cbDir, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                // An index below 0 means the combo has no current item.
                if (loading_ || index < 0)
                    return;
                axis_->Ticks->Direction = TTicksDirection(index);
                Changed();
            }));
    connect(c.btApplay, &QPushButton::clicked, this, Guarded([this] {
                // Apply is enabled only when the caller's live update is off.
                if (!loading_)
                    caller_->btApplyClick();
            }));
}

TfmGraphTicks::~TfmGraphTicks() = default;

void TfmGraphTicks::Execute(TAxis &axis, TTicksDialogCaller &caller)
{
    auto &c = *ui_;
    axis_ = &axis;
    caller_ = &caller;
    loading_ = true;
    c.chMjVisible->setChecked(axis.Ticks->MajorVisible);
    c.chMiVisible->setChecked(axis.Ticks->MinorVisible);
    c.cbDir->setCurrentIndex(int(axis.Ticks->Direction));
    // Both validators accept 0 to MaxTickLength and exist only until RunModal returns.
    majorValidate_ = std::make_unique<TIntValidate>(0, GraphLimits::MaxTickLength, c.edMjLength, this);
    minorValidate_ = std::make_unique<TIntValidate>(0, GraphLimits::MaxTickLength, c.edMiLength, this);
    c.edMjLength->setText(QString::number(axis.Ticks->MajorLength));
    c.edMiLength->setText(QString::number(axis.Ticks->MinorLength));
    c.btApplay->setEnabled(!caller.LiveUpdate());
    loading_ = false;
    RunModal(*this);
    majorValidate_.reset();
    minorValidate_.reset();
}

void TfmGraphTicks::Changed()
{
    caller_->MarkChanged();
    caller_->ApplyIfLive();
}

void TfmGraphTicks::LengthChanged(bool major)
{
    if (loading_)
        return;
    TIntValidate &validate = major ? *majorValidate_ : *minorValidate_;
    // Text that fails the check writes nothing and marks nothing.
    if (!validate.ValidateSilent())
        return;
    (major ? axis_->Ticks->MajorLength : axis_->Ticks->MinorLength) = validate.Value;
    Changed();
}

void TfmGraphTicks::StepUp(QLineEdit *edit)
{
    const QString text = edit->text();
    // Empty text becomes "0"; otherwise one is added, with text that is not a number reading as 0,
    // so "4" gives "5" and "x" gives "1".
    edit->setText(text.isEmpty() ? QStringLiteral("0") : QString::number(NumberText::textToInt(text, 0) + 1));
}

void TfmGraphTicks::StepDown(QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.isEmpty()) {
        edit->setText(QStringLiteral("0"));
        return;
    }
    const int32_t value = NumberText::textToInt(text, 0);
    // Down stops at 0: "1" gives "0" and "0" stays; text that is not a number reads as 0 and is
    // left as it is.
    if (value > 0)
        edit->setText(QString::number(value - 1));
}
