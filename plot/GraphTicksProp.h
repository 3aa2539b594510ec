// GraphTicksProp: TfmGraphTicks, the dialog of one axis' major and minor ticks, and the interface of the dialog that opens it.
#pragma once

#include <QDialog>

#include <memory>

class TAxis;
namespace GraphValidates {
class TIntValidate;
}
namespace Ui {
class TfmGraphTicks;
}

// What the ticks dialog asks of the properties dialog that opened it.
class TTicksDialogCaller
{
public:
    virtual ~TTicksDialogCaller() = default;
    // A setting was written: the graph needs a paint.
    virtual void MarkChanged() = 0;
    // Paints at once while "Live update" is on.
    virtual void ApplyIfLive() = 0;
    // The caller's "Apply".
    virtual void btApplyClick() = 0;
    // The state of the caller's "Live update".
    virtual bool LiveUpdate() const = 0;
};

class TfmGraphTicks : public QDialog
{
public:
    explicit TfmGraphTicks(QWidget *parent = nullptr);
    ~TfmGraphTicks() override;

    void Execute(TAxis &axis, TTicksDialogCaller &caller);

    Ui::TfmGraphTicks *Controls() const { return ui_.get(); }

private:
    void Changed();
    void LengthChanged(bool major);
    static void StepUp(class QLineEdit *edit);
    static void StepDown(class QLineEdit *edit);

    std::unique_ptr<Ui::TfmGraphTicks> ui_;
    TAxis *axis_ = nullptr;
    TTicksDialogCaller *caller_ = nullptr;
    std::unique_ptr<GraphValidates::TIntValidate> majorValidate_;
    std::unique_ptr<GraphValidates::TIntValidate> minorValidate_;
    bool loading_ = false;
};
