// GraphFigsProperties: TfmFigsProperties, the modal dialog that edits one figure's line, fill or note text and font.
#include "plot/GraphFigsProperties.h"
#include "ui_GraphFigsProperties.h"

#include "plot/GraphFigs.h"

#include "graph/Graph.h"
#include "platform/CommonDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/ModalResult.h"
#include "platform/RunModal.h"

// The thickness runs from 1 to 20. Text, font, fill colour and appearance controls stay hidden
// until an Edit method shows them. Apply writes the figure without closing the dialog, and OK and
// Cancel end the modal run.
TfmFigsProperties::TfmFigsProperties(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TfmFigsProperties>())
{
    ui_->setupUi(this);
    Ui::TfmFigsProperties &c = *ui_;
    c.udThickness->setMin(1);
    c.udThickness->setMax(20);
    c.udThickness->setPosition(1);
    c.udThickness->setAssociate(c.edThickness);
    for (QWidget *w : {static_cast<QWidget *>(c.lbText), static_cast<QWidget *>(c.edText),
                       static_cast<QWidget *>(c.btFont), static_cast<QWidget *>(c.btBackColor),
                       static_cast<QWidget *>(c.cbAppearance)})
        w->hide();
    // The colour buttons change only penColor_ and backColor_; the figure sees them only when
    // WriteFigure runs.
    connect(c.btColor, &QPushButton::clicked, this, Guarded([this] { ColorClick(); }));
    connect(c.btBackColor, &QPushButton::clicked, this, Guarded([this] { BackColorClick(); }));
    connect(c.btFont, &QPushButton::clicked, this, Guarded([this] { FontClick(); }));
    connect(c.btApply, &QPushButton::clicked, this, Guarded([this] { WriteFigure(); }));
    connect(c.btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(c.btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmFigsProperties::~TfmFigsProperties() = default;

void TfmFigsProperties::ShowLineControls(TMonoLine &fig, Mode mode)
{
    // fig_ and mode_ decide what WriteFigure writes later.
    fig_ = &fig;
    mode_ = mode;
    penColor_ = fig.Color;
    backColor_ = fig.BackColor;
    ui_->udThickness->setPosition(fig.Width);
    ui_->cbStyle->clear();
    ui_->cbStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                            QStringLiteral("DashDot"), QStringLiteral("DashDotDot")});
    // Entry i stands for LineStyle i in both directions, because WriteFigure stores the index as
    // the style. A style of 5 or more shows as Solid.
    ui_->cbStyle->setCurrentIndex(fig.LineStyle < 5 ? fig.LineStyle : 0);
}

bool TfmFigsProperties::EditLine(TMonoLine &fig)
{
    ShowLineControls(fig, Mode::Line);
    return Run();
}

bool TfmFigsProperties::EditRectangle(TMonoLine &fig)
{
    ShowLineControls(fig, Mode::Rectangle);
    ui_->btBackColor->show();
    ui_->cbAppearance->show();
    // Entries follow TFigAppearance: 0 clear, 1 semi-transparent, 2 solid. Any other value shows
    // as clear.
    ui_->cbAppearance->setCurrentIndex(fig.Appearance < 3 ? fig.Appearance : 0);
    return Run();
}

bool TfmFigsProperties::EditNote(TNoteText &note, bool isNew)
{
    Ui::TfmFigsProperties &c = *ui_;
    fig_ = &note;
    mode_ = Mode::Note;
    // The font is edited in the copy font_ and reaches the note only through WriteFigure.
    font_ = note.Font;
    c.edThickness->hide();
    c.udThickness->hide();
    c.lbWidth->hide();
    c.cbStyle->clear();
    c.cbStyle->addItems({QStringLiteral("Fixed"), QStringLiteral("Scaled")});
    c.cbStyle->setCurrentIndex(note.TextStyle == tsScaled ? 1 : 0);
    c.lbStyle->setText(QStringLiteral("Text Style"));
    c.btColor->hide();
    c.btFont->show();
    c.lbText->show();
    c.edText->show();
    c.edText->setText(note.Text);
    // A new note offers no Apply, so it is written only on OK.
    c.btApply->setVisible(!isNew);
    return Run();
}

bool TfmFigsProperties::Run()
{
    // Cancel writes nothing; changes already applied with Apply stay in the figure.
    if (RunModal(*this) != mrOk)
        return false;
    WriteFigure();
    return true;
}

void TfmFigsProperties::WriteFigure()
{
    Ui::TfmFigsProperties &c = *ui_;
    // Notes are checked first; for lines, mode_ rather than the figure's type decides whether the
    // fill is written.
    if (auto *note = dynamic_cast<TNoteText *>(fig_)) {
        note->TextStyle = c.cbStyle->currentIndex() == 1 ? tsScaled : tsFixed;
        note->Font = font_;
        note->EditStart = 0;
        note->EditLength = 0;
        note->Text = c.edText->text();
        // A changed text or font changes what a press finds.
        note->UpdateFrame();
    } else if (auto *line = dynamic_cast<TMonoLine *>(fig_)) {
        // currentIndex is -1 when nothing is selected, so std::max keeps the stored value at 0 or
        // more.
        line->LineStyle = uint8_t(std::max(0, c.cbStyle->currentIndex()));
        line->Color = penColor_;
        line->Width = c.udThickness->Position();
        if (mode_ == Mode::Rectangle) {
            line->Appearance = uint8_t(std::max(0, c.cbAppearance->currentIndex()));
            line->BackColor = backColor_;
        }
    }
    // The graph is repainted after every write, from Apply as well as from OK.
    if (fig_ && fig_->Graph)
        fig_->Graph->Draw();
}

void TfmFigsProperties::ColorClick()
{
    TColorDialog dialog;
    dialog.Color = penColor_;
    if (dialog.Execute(this))
        penColor_ = dialog.Color;
}

void TfmFigsProperties::BackColorClick()
{
    TColorDialog dialog;
    dialog.Color = backColor_;
    if (dialog.Execute(this))
        backColor_ = dialog.Color;
}

void TfmFigsProperties::FontClick()
{
    TFontDialog dialog;
    dialog.Font = font_.ToQFont();
    if (!dialog.Execute(this))
        return;
    // A QFont carries no colour, so the note's font colour is kept across the font dialog.
    const TColor color = font_.Color;
    font_ = TCanvasFont::FromQFont(dialog.Font);
    font_.Color = color;
}

// ---- The figures' properties ------------------------------------------------------

bool TMonoLine::ShowProperties()
{
    // Each figure builds its own dialog without a parent and passes its answer on. A note is
    // edited as an existing one, so it gets Apply.
    TfmFigsProperties dialog;
    return dialog.EditLine(*this);
}

bool TRectangle::ShowProperties()
{
    TfmFigsProperties dialog;
    return dialog.EditRectangle(*this);
}

bool TNoteText::ShowProperties()
{
    TfmFigsProperties dialog;
    return dialog.EditNote(*this, false);
}
