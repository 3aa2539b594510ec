#pragma once

// The set-variable dialog: the expression of one predefined variable,
// evaluated on OK into its slot.

#include <QDialog>

#include <memory>

class Ui_TSetVar;

class TSetVar : public QDialog
{
    Q_OBJECT
public:
    explicit TSetVar(QWidget *parent = nullptr);
    ~TSetVar() override;

    Ui_TSetVar &Controls() { return *ui; }

    // Prepares the dialog for slot 1..10: the letter, the expression and the
    // value text shown at first.
    void Prepare(int slot, const QString &expression, const QString &valueText);
    int Slot() const { return FSlot; }
    bool EvaluateAfterSettings() const;

    void OKBtnClick();
    void FormActivate();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui_TSetVar> ui;
    int FSlot = 1;
};
