#pragma once

// Conv: the unit converter window.

#include "calculator/ConvUnits.h"
#include "calculator/Validates.h"

#include <QDialog>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;

namespace Ui {
class fmConv;
}

// The unit converter: typing a value into the edit of one unit fills the
// edits of every other unit of the category. Created, shown modally and freed
// on each use, so nothing is kept between two uses.
class TfmConv : public QDialog
{
    Q_OBJECT
public:
    // `resultDigits`: the main window's digit count for results.
    explicit TfmConv(QWidget *parent = nullptr, int resultDigits = 12);
    ~TfmConv() override;

    // Creates the converter, shows it modally and frees it.
    static void ShowConverter(QWidget *parent, int resultDigits);
    // The converter's page in the calculator's help.
    static constexpr int HelpTopic = 41;

    int Category() const { return FCategory; }
    QLineEdit *Edit(int tag) const;
    QLabel *UnitLabel(int tag) const;
    QAction *CategoryAction(int category) const;

    void UnitsClick(QAction *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void edSChange(int tag);
    void edSEnter(int tag);
    // The text of a converted value: decimal whatever base the main window
    // shows, in its notation (scientific in place of sexagesimal).
    QString ResultText(long double value) const;
    // Edit `tag` shows a converted value.
    void ShowResult(int tag, long double value);

    std::unique_ptr<Ui::fmConv> ui;
    // Indexed by tag, from 1.
    std::array<QLineEdit *, ConvUnits::MaxUnits + 1> FEdits{};
    std::array<QLabel *, ConvUnits::MaxUnits + 1> FLabels{};
    std::array<std::unique_ptr<Validates::TRealValidate>, ConvUnits::MaxUnits + 1> FValidators;
    std::array<QAction *, ConvUnits::CategoryCount + 1> FActions{};
    int FResultDigits = 12;
    int FCategory = 1;
    bool FUpdating = false;
};
