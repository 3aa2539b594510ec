#pragma once

// The note shown when complex mode is first entered in a run.

#include <QDialog>

#include <memory>

class Ui_TfmCompMess;

class TfmCompMess : public QDialog
{
    Q_OBJECT
public:
    explicit TfmCompMess(QWidget *parent = nullptr);
    ~TfmCompMess() override;

    Ui_TfmCompMess &Controls() { return *ui; }
    bool ShowEveryTime() const;
    void SetShowEveryTime(bool on);

    void Button1Click();

private:
    std::unique_ptr<Ui_TfmCompMess> ui;
};
