/*
 * A fixed-size dialog built from the generated form and centred on the primary screen's free area.
 * Button1 accepts it, and the check box is read and set as the "show every time" choice.
 */
#include "calculator/CompMess.h"

#include "ui_CompMess.h"

#include <QGuiApplication>
#include <QScreen>

TfmCompMess::TfmCompMess(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui_TfmCompMess>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // With no primary screen, the dialog keeps its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TfmCompMess::~TfmCompMess() = default;

bool TfmCompMess::ShowEveryTime() const
{
    return ui->chShow->isChecked();
}

void TfmCompMess::SetShowEveryTime(bool on)
{
    ui->chShow->setChecked(on);
}

void TfmCompMess::Button1Click()
{
    accept();
}
