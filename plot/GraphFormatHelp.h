// GraphFormatHelp: TfmGraphFormatHelp, the window explaining the format specifiers of the point-info numbers.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmGraphFormatHelp;
}

class TfmGraphFormatHelp : public QDialog
{
public:
    explicit TfmGraphFormatHelp(QWidget *parent = nullptr);
    ~TfmGraphFormatHelp() override;

    Ui::TfmGraphFormatHelp *Controls() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::TfmGraphFormatHelp> ui_;
};

// The text the window shows.
QString FormatHelpText();
