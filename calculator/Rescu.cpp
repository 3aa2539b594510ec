#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QToolButton>

#include "calculator/CaptionFit.h"
#include "calculator/CompMess.h"
#include "calculator/DM.h"
#include "calculator/InputText.h"
#include "calculator/Matrixs.h"
#include "calculator/Mult.h"
#include "calculator/SetVar.h"
#include "engine/NlxMain.h"
#include "graph/GraphValidates.h"
#include "platform/BusyState.h"
#include "platform/Cursors.h"
#include "platform/FirstPaint.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/PumpMessages.h"
#include "platform/ScreenFit.h"
#include "platform/ShownFromStart.h"
#include "platform/Text.h"
#include "platform/WholeTextEdit.h"
#include "plotwindows/PlotTabulation.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"

TfmCalc *fmCalc = nullptr;
TSetVar *SetVar = nullptr;
TfmPlot2D *fmPlot2D = nullptr;
TfmContourPlot *fmContourPlot = nullptr;
TDM *DM = nullptr;
TfmMatrix *fmMatrix = nullptr;
TfmMult *fmMult = nullptr;
TfmCompMess *fmCompMess = nullptr;
TfmSurfaceTee *fmSurfaceTee = nullptr;
TPolarForm *PolarForm = nullptr;

TProgramWindows::TProgramWindows(TStart start)
{
    // The windows read and write the same files as they are made: a file
    // that fails all of them is told once.
    const TellEachOnce startUp;
    fmCalc = new TfmCalc;
    if (start == TStart::MainWindowFirst)
        FirstPaint::ShowDrawn(*fmCalc);
    fmCalc->FinishStart();
    SetVar = new TSetVar;
    fmPlot2D = new TfmPlot2D;
    fmContourPlot = new TfmContourPlot;
    DM = new TDM;
    fmMatrix = new TfmMatrix;
    fmMult = new TfmMult;
    fmMatrix->SetExpressionDialog(fmMult);
    fmCompMess = new TfmCompMess;
    fmSurfaceTee = new TfmSurfaceTee;
    PolarForm = new TPolarForm;
    fmCalc->ConnectPlotWindows();
}

TProgramWindows::~TProgramWindows()
{
    delete PolarForm;
    PolarForm = nullptr;
    delete fmSurfaceTee;
    fmSurfaceTee = nullptr;
    delete fmCompMess;
    fmCompMess = nullptr;
    delete fmMult;
    fmMult = nullptr;
    delete fmMatrix;
    fmMatrix = nullptr;
    delete DM;
    DM = nullptr;
    delete fmContourPlot;
    fmContourPlot = nullptr;
    delete fmPlot2D;
    fmPlot2D = nullptr;
    delete SetVar;
    SetVar = nullptr;
    delete fmCalc;
    fmCalc = nullptr;
}

int RunProgram()
{
    QApplication::setApplicationName(QStringLiteral("Nolix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nolix"));
    Q_INIT_RESOURCE(nolix);
    TProgramWindows windows(TProgramWindows::TStart::MainWindowFirst);
    return QApplication::exec();
}

TfmCalc::TfmCalc(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui_TfmCalc>()), FPlotGrid(std::make_unique<TPlotGrid>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Its size is fixed: no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui->Image->hide();
    ui->Panel2->hide();
    ui->Panel3->hide();
    ui->pnlComp->hide();
    ui->udDigits->setAssociate(ui->Edit4);
    ui->udPrecision->setAssociate(ui->Edit3);
    // The digits and the precision change only as their arrows (or the Up
    // and Down keys in the field) step them: the fields take no typing and
    // look it, on the window's colour as the desktop's read-only edits.
    for (QLineEdit *shown : {ui->Edit4, ui->Edit3}) {
        shown->setReadOnly(true);
        QPalette palette = shown->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        shown->setPalette(palette);
    }
    auto *inputValidator = new TInputTextValidator(ui->Edit1);
    ui->Edit1->setValidator(inputValidator);
    // Said once the pasted line stands in the edit.
    connect(inputValidator, &TInputTextValidator::LinesCut, this, Guarded([this](int count) { Edit1LinesCut(count); }),
            Qt::QueuedConnection);
    // Every edit whose text is calculated or kept as the user's takes it whole.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->Edit1), ui->edName, ui->edValue, ui->edFuncName,
                            ui->edFuncExpres})
        AcceptWholeText(*edit);
    for (int slot = 1; slot <= 10; ++slot)
        AcceptWholeText(*ExpressionEditOf(slot));
    // A result or message wider than the result line (a large font, a long
    // number) reads from its start.
    ShowFromStart(*ui->Edit2);
    ui->Edit1->setMouseTracking(true);
    ui->Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Eight page tabs share the window's width.
    ui->pcCalc->tabBar()->setFont(QFont(QStringLiteral("Arial"), 7));
    CaptionFit::CompactTabs(*ui->pcCalc->tabBar());
    FTimer1.setSingleShot(true);
    FTimer1.setInterval(10);
    SetEngineHost(this);
    DropMnemonicsOfHotKeys();
    WireControls();
    CaptionFit::KeepCaptionsWhole(*this);
    FormCreate();
}

TfmCalc::~TfmCalc()
{
    qApp->removeEventFilter(this);
    if (&Host() == this)
        SetEngineHost(nullptr);
}

void TfmCalc::WireControls()
{
    WireKeypad();
    WirePages();
    auto &c = *ui;
    connect(&FTimer1, &QTimer::timeout, this, Guarded([this] { Timer1Timer(); }));
    connect(c.sbEQ, &QToolButton::clicked, this, GuardedUnlessBusy([this] { sbEQClick(); }));
    connect(c.sbStop, &QToolButton::clicked, this, Guarded([this] { sbStopClick(); }));
    // The converter evaluates nothing itself, but it is a new modal window
    // over a running calculation: ignored while busy like every other command.
    connect(c.sbCut, &QToolButton::clicked, this, GuardedUnlessBusy([this] { sbCutClick(); }));
    connect(c.SpeedButton2, &QToolButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(c.RxSwitch1, &TRxSwitch::Click, this, [this] { close(); });
    connect(c.pcCalc, &QTabWidget::currentChanged, this, Guarded([this] { pcCalcChange(); }));
    connect(c.rgReal, &TZarvoRadioGroup::Click, this, Guarded([this] { rgRealClick(); }));
    connect(c.rgNotation, &TZarvoRadioGroup::Click, this, Guarded([this] { rgNotationClick(); }));
    connect(c.frgAngle, &TZarvoRadioGroup::Click, this, Guarded([this] { frgAngleClick(); }));
    connect(c.frgBase, &TZarvoRadioGroup::Click, this, Guarded([this] { rgBaseClick(); }));
    connect(c.frgComplexForm, &TZarvoRadioGroup::Click, this, Guarded([this] { rgComplexFormClick(); }));
    connect(c.udDigits, &TUpDown::Changing, this, Guarded([this] { udDigitsChanging(); }));
    connect(c.udDigits, &TUpDown::Click, this, Guarded([this] { udDigitsClick(); }));
    connect(c.chAssistant, &TZarvoCheckBox::Click, this, Guarded([this] { chAssistantClick(); }));
    connect(c.chHint, &TZarvoCheckBox::Click, this, Guarded([this] { chHintClick(); }));
    connect(c.rgPlot, &TZarvoRadioGroup::Click, this, Guarded([this] { rgPlotClick(); }));
    connect(c.edFromX, &QLineEdit::textChanged, this, Guarded([this] { edFromXChange(); }));
    connect(c.edToX, &QLineEdit::textChanged, this, Guarded([this] { edToXChange(); }));
    connect(c.edFromY, &QLineEdit::textChanged, this, Guarded([this] { edFromYChange(); }));
    connect(c.edToY, &QLineEdit::textChanged, this, Guarded([this] { edToYChange(); }));
    connect(c.edStepsX, &QLineEdit::textChanged, this, Guarded([this] { edStepsXChange(); }));
    connect(c.edStepsY, &QLineEdit::textChanged, this, Guarded([this] { edStepsYChange(); }));
    connect(c.edNumCont, &QLineEdit::textChanged, this, Guarded([this] { edNumContChange(); }));
    connect(c.edExaggerate, &QLineEdit::textChanged, this, Guarded([this] { edExaggerateChange(); }));
    connect(c.Edit1, &QLineEdit::textChanged, this, Guarded([this] { Edit1Change(); }));
    connect(c.Edit1, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint &position) { Edit1ContextMenu(position); }));
    connect(c.bbOK, &QPushButton::clicked, this, GuardedUnlessBusy([this] { bbOKClick(); }));
    connect(c.sbColor, &QPushButton::clicked, this, GuardedUnlessBusy([this] { sbColorClick(); }));
    // An edit whose text the validator cleans (a pasted line end) is
    // rewritten whole, which clears the edit's own modified flag; the user
    // edited it all the same.
    connect(c.Edit1, &QLineEdit::textEdited, c.Edit1, [edit = c.Edit1] { edit->setModified(true); });
    for (int i = 0; i < 10; ++i) {
        auto *button = findChild<QPushButton *>(QStringLiteral("bt") + QLatin1Char(PredefinedNames[i]));
        connect(button, &QPushButton::clicked, this, GuardedUnlessBusy([this, i] { VariableButtonClick(i + 1); }));
    }
    // The window sees every key first, as its handlers expect.
    qApp->installEventFilter(this);
    // While a calculation runs nothing may change the input line; its first
    // step lets the events through, the later ones every few milliseconds.
    connect(&BusyState::instance(), &BusyState::busyChanged, this, [this](bool busy) {
        ui->Edit1->setReadOnly(busy);
        if (busy)
            Pump::RestartPacing();
    });
}

bool TfmCalc::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto *target = qobject_cast<QWidget *>(watched);
        // The application filter sees a key at every widget it travels
        // through; the window takes it once, where it arrives.
        const bool arrival = target && (target == QApplication::focusWidget() ||
                                        (!QApplication::focusWidget() && target == this));
        auto *key = static_cast<QKeyEvent *>(event);
        if (type == QEvent::KeyPress && (watched == ui->cbHistory || watched == ui->cbHistory->view()))
            RunHandler([&] { cbHistoryKeyDown(key->key(), key->modifiers()); });
        else if (type == QEvent::KeyPress && (watched == ui->cbResults || watched == ui->cbResults->view()))
            RunHandler([&] { cbResultsKeyDown(key->key(), key->modifiers()); });
        if (arrival && target->window() == this) {
            if (PreviewKeyEvent(*key, watched, type == QEvent::ShortcutOverride))
                return true;
            if (type == QEvent::ShortcutOverride)
                return QWidget::eventFilter(watched, event);
            if (target == ui->Edit1 && Edit1PasteEvent(*event))
                return true;
            // A carriage return is swallowed: the window has acted on it.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return target == ui->Edit1 || target == ui->Edit2 || qobject_cast<QLineEdit *>(target);
        }
    } else if (type == QEvent::MouseMove && watched == ui->Edit1) {
        // After a calculation the arrow stays until the mouse comes back here.
        Cursors::SetScreenCursor(Cursors::crDefault);
    } else if (type == QEvent::MouseButtonRelease && watched == ui->Edit1) {
        FTimerMode = 1;
        FTimer1.start();
        if (Edit1PasteEvent(*event))
            return true;
    } else if (type == QEvent::Drop && watched == ui->Edit1) {
        if (Edit1PasteEvent(*event))
            return true;
    } else if (type == QEvent::FocusIn && watched == ui->Edit2) {
        // The result line never keeps the focus.
        QTimer::singleShot(0, this, [this] { ui->Edit1->setFocus(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TfmCalc::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever other windows are open.
    QCoreApplication::quit();
}

void TfmCalc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        // The whole window, title bar included, stays on the screen.
        move(ScreenFit::Position(pos(), ScreenFit::FrameSize(*this)));
        FormShow();
    }
}

void TfmCalc::SetFunc(const QString &text)
{
    QLineEdit *edit = ui->Edit1;
    // Lists, pages and hot keys all write the input line through here, so
    // the line itself refuses while a calculation runs.
    if (BusyState::isBusy())
        return;
    const int c = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    edit->insert(text); // replaces the selection
    for (const QString &group : {QStringLiteral("()"), QStringLiteral("(,)"), QStringLiteral("(,,)")}) {
        const qsizetype at = text.indexOf(group);
        if (at >= 0) {
            edit->setCursorPosition(c + static_cast<int>(at) + 1);
            break;
        }
    }
    EngineState.ExpressionText = Text::toExpression(edit->text());
    edit->setFocus();
}
