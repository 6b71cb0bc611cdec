/*
 * Builds the main window and joins its parts: session, commands, menu, controls and companion
 * windows meet in parts_, which the constructor fills step by step. Clicks, menu items and drops
 * are wired to the command objects, and the views are brought up to date through RefreshViews. The
 * order of construction matters: menu and companions come before the controls, the controls before
 * the wiring, and the first refresh after all of these. Closing or destroying the window first
 * ends a run in progress.
 */
#include "ui/window/quillon_dlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMenuBar>

#include "ui/platform/anchor_layout.h"
#include "ui/platform/artwork.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/enter_key_hook.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/fonts.h"
#include "ui/platform/list_control.h"
#include "ui/platform/screen_metrics.h"
#include "ui/views/memory_data_window.h"
#include "ui/views/memory_list.h"
#include "ui/views/memory_view_group.h"
#include "ui/views/data_path_window.h"
#include "ui/views/microprogram_window.h"
#include "ui/views/program_listing.h"
#include "ui/views/register_panel.h"
#include "ui/views/watch_list.h"
#include "ui/window/about_dialog.h"
#include "ui/window/companion_windows.h"
#include "ui/window/control_bar.h"
#include "ui/window/file_drop_target.h"
#include "ui/window/refresh_path.h"
#include "ui/window/run_speed.h"
#include "ui/window/status_row.h"
#include "ui/window/window_texts.h"

namespace {

// Positions are x, y, width and height in dialog units, turned into pixels by the dialog font.
// They fit together: the listing ends at 7 + 292 = 299, 3 units before the lists at 302; the lists
// and the speed box end at 487, 7 units inside the width of 494; the watch list ends at 146 + 79 =
// 225, 3 units above the memory list. Changing one figure means checking its neighbours.
constexpr QSize kClientUnits{494, 353};
constexpr QRect kListingUnits{7, 26, 292, 304};
constexpr QRect kWatchListUnits{302, 146, 185, 79};
constexpr QRect kMemoryListUnits{302, 228, 185, 101};
// Right of the button row, above the register panel: no control of the template moves.
constexpr QRect kSpeedUnits{424, 6, 63, 14};

// Returns the list as its own type, which MemoryViewGroup needs, while the parent widget owns it.
// A selection is one whole row.
template <class List>
List* MakeMemoryViewList(QWidget* parent, const DialogUnits& units, QRect unitsRect, const QFont& font) {
  auto* list = new List(parent);
  list->setGeometry(units.ToPixels(unitsRect));
  list->setFont(font);
  list->SetSingleSelection(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  return list;
}

// Hands out pointers into the session, not copies, so the views read the current bytes. The
// session must keep these blocks at the same addresses for as long as the views use them.
MemorySource MemorySourceOf(Session& session) {
  MemorySource source;
  source.memory = session.Machine().memory;
  source.snapshot = session.MemorySnapshot().data();
  source.writtenAddresses = &session.WrittenAddresses();
  return source;
}

}  // namespace

CQuillonDlg::CQuillonDlg(FileDialogProvider* dialogs)
    : parts_{session_, this, nullptr, nullptr, nullptr, nullptr, nullptr, {}, dialogs, &messages_, nullptr, nullptr} {
  // A provider passed in stays the caller's and has to outlive the window, since parts_ holds a
  // plain pointer to it. With null the window makes its own and keeps it in ownDialogs_.
  if (dialogs == nullptr) {
    ownDialogs_ = std::make_unique<QtFileDialogProvider>();
    parts_.dialogs = ownDialogs_.get();
  }
  messages_.SetParentWidget(this);

  setWindowTitle(QString::fromUtf8(window_text::kCaption));
  setWindowIcon(ApplicationIcon());
  const QFont dialogFont = FontFor(kPGothicFace, 10);
  setFont(dialogFont);
  // The menus have to exist before CreateControls, which adds the height of the menu bar to that
  // of the window.
  menu_ = std::make_unique<MainMenu>(menuBar());
  parts_.menu = menu_.get();
  // Also needed before CreateControls: the memory views are built there with the inspector taken
  // from the companions.
  companions_ = new CompanionWindows(this);
  parts_.microprogram = new MicroprogramWindow(this);
  parts_.dataPath = new DataPathWindow(this);

  // The panels draw from the machine's memory; during a run only the run thread reads it.
  const auto running = [this] { return session_.Busy(); };
  companions_->LedPanel()->SetMemory(session_.Machine().memory, running);
  companions_->MatrixPanel()->SetMemory(session_.Machine().memory, running);
  parts_.targets.panels = {companions_->LedPanel(), companions_->MatrixPanel()};

  const DialogUnits units(dialogFont);
  CreateControls(units);
  // Companions may cover the watch and memory lists (and what lies right of and
  // below them), never the listing, the registers or the flags.
  companions_->SetCoverable([this] {
    // Worked out at each call in screen coordinates, from the top left of the watch list to the
    // bottom right of the window frame, so it stays right after the window is moved or resized.
    return QRect(watchList_->mapToGlobal(QPoint(0, 0)), frameGeometry().bottomRight());
  });
  companions_->PlaceOnFirstShow(parts_.microprogram);
  companions_->PlaceOnFirstShow(parts_.dataPath);
  // After an assembly, a run's end and a memory edit the memory views bring
  // the panels up to date.
  memoryViews_->SetPanels(parts_.targets.panels);
  WireCommands();

  // Several pointers in parts_ began as null, so the first refresh waits until all the controls
  // are made and wired.
  RefreshViews(parts_, RefreshPoint::WindowOpened);
  layout_->Capture();
}

CQuillonDlg::~CQuillonDlg() {
  // The run thread works on the session, which is destroyed with the other members after this
  // body, so the thread must have ended by then. A window destroyed without being closed gets no
  // closeEvent, hence the call here too.
  run_.StopAndWait();
}

void CQuillonDlg::CreateControls(const DialogUnits& units) {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  const QSize clientSize = units.ToPixels(kClientUnits);
  client->resize(clientSize);
  // The menu bar takes its height from the main window, so it is added to keep the central widget
  // at the full size of the template.
  resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());

  const int dpi = ScreenDpi(this);
  const qreal ratio = ScreenPixelRatio(this);
  parts_.bar = new ControlBar(units, client);
  std::array<QPixmap, ControlBar::ButtonCount> images;
  for (int i = 0; i < ControlBar::ButtonCount; ++i) {
    // The cast needs ButtonImage to list its images in the order of the bar's buttons.
    images[i] = PaintButtonImage(static_cast<ButtonImage>(i), ButtonImageSize(dpi), ratio);
  }
  parts_.bar->SetImages(images);

  parts_.listing = new ProgramListing(client);
  parts_.listing->setGeometry(units.ToPixels(kListingUnits));
  parts_.listing->setFont(FontFor(kGothicFace, 10));
  parts_.listing->SetImageList(MarkerImages(dpi, ratio));
  parts_.listing->SetupListing();

  parts_.registers = new RegisterPanel(units, client);
  const QFont listFont = FontFor(kGothicFace, 9);
  auto* watchList = MakeMemoryViewList<::WatchList>(client, units, kWatchListUnits, listFont);
  auto* memoryList = MakeMemoryViewList<::MemoryList>(client, units, kMemoryListUnits, listFont);
  watchList_ = watchList;
  memoryList_ = memoryList;
  // The group works on the two lists by reference. It is a member, so it is destroyed before the
  // base class deletes the child widgets, and never outlives them.
  memoryViews_ = std::make_unique<MemoryViewGroup>(*memoryList, *watchList, *companions_->MemoryData(), *this,
                                                   MemorySourceOf(session_), edits_, messages_);
  memoryViews_->Setup(LogicalDpi(this));
  parts_.targets.memory = memoryViews_.get();
  parts_.statusRow = new StatusRow(units, client);
  speedBox_ = new QComboBox(client);
  speedBox_->setGeometry(units.ToPixels(kSpeedUnits));
  speedBox_->setAccessibleName(QString::fromUtf8(window_text::kRunSpeedMenu));
  speedBox_->setToolTip(QString::fromUtf8(window_text::kRunSpeedMenu));
  // Tab reaches the box, but a mouse click on it does not take the focus from the control that has
  // it.
  speedBox_->setFocusPolicy(Qt::TabFocus);
  // Same order as the menu's speed items, so one index serves both. Adding the first item to an
  // empty box makes it current, which agrees with the menu's first item being checked at the
  // start.
  for (const RunSpeed& speed : kRunSpeeds) speedBox_->addItem(QString::fromUtf8(speed.text));

  SetTabOrder();

  layout_ = new AnchorLayout(client);
  // Extra width goes to the listing alone. Extra height goes to the listing and the memory list;
  // the watch list keeps its height, so it does not grow into the memory list below it.
  layout_->Add(parts_.listing, GrowWidth | GrowHeight);
  layout_->Add(parts_.statusRow, KeepBottom);
  layout_->Add(parts_.registers, KeepRight);
  layout_->Add(speedBox_, KeepRight);
  layout_->Add(watchList_, KeepRight);
  layout_->Add(memoryList_, KeepRight | GrowHeight);
}

void CQuillonDlg::SetTabOrder() {
  // Reading order: the top row, the listing, the register and flag groups, the two lists.
  std::vector<QWidget*> chain;
  for (int i = 0; i < ControlBar::ButtonCount; ++i) chain.push_back(parts_.bar->ButtonAt(static_cast<ControlBar::Button>(i)));
  chain.push_back(parts_.listing);
  for (int row = 0; row < RegisterPanel::kRegisterCount; ++row) {
    // All the boxes of one register come before the next register, so Tab goes along the row and
    // not down the column.
    for (const Radix radix : RegisterPanel::kColumnRadix) chain.push_back(parts_.registers->Box(row, radix));
  }
  for (const FlagBox flag : {FlagBox::Carry, FlagBox::Zero, FlagBox::Sign, FlagBox::Halt}) {
    chain.push_back(parts_.registers->Flag(flag));
  }
  chain.push_back(watchList_);
  chain.push_back(memoryList_);
  // setTabOrder puts the second widget right after the first, so the pairs have to be linked from
  // the front: a to b, then b to c.
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// Buttons and menu items for the same action call the same command method, so a check belongs in
// the command and not in one of the connections. All controls and companions must exist by now, as
// their pointers are used without a test.
void CQuillonDlg::WireCommands() {
  ControlBar* bar = parts_.bar;
  connect(bar->ButtonAt(ControlBar::OpenInstructions), &QPushButton::clicked, this,
          [this] { open_.OnOpenInstructionFile(); });
  connect(bar->ButtonAt(ControlBar::OpenProgram), &QPushButton::clicked, this, [this] { open_.OnOpenProgram(); });
  connect(bar->ButtonAt(ControlBar::Reset), &QPushButton::clicked, this, [this] { run_.OnReset(); });
  connect(bar->ButtonAt(ControlBar::Step), &QPushButton::clicked, this, [this] { run_.OnStep(); });
  connect(bar->ButtonAt(ControlBar::Run), &QPushButton::clicked, this, [this] { run_.OnRun(); });
  connect(bar->ButtonAt(ControlBar::Stop), &QPushButton::clicked, this, [this] { run_.OnStop(); });

  MainMenu& menu = *menu_;
  connect(menu.openInstructions, &QAction::triggered, this, [this] { open_.OnOpenInstructionFile(); });
  connect(menu.openProgram, &QAction::triggered, this, [this] { open_.OnOpenProgram(); });
  connect(menu.reload, &QAction::triggered, this, [this] { open_.OnReload(); });
  connect(menu.exportMemory, &QAction::triggered, this, [this] { exports_.OnExportMemory(); });
  connect(menu.vhdlDecoder, &QAction::triggered, this, [this] { exports_.OnGenerateInstDecode(); });
  connect(menu.vhdlTestbench, &QAction::triggered, this, [this] { exports_.OnGenerateTestbench(); });
  connect(menu.mif, &QAction::triggered, this, [this] { exports_.OnMakeMif(); });
  connect(menu.exit, &QAction::triggered, this, &QWidget::close);
  connect(menu.about, &QAction::triggered, this, [this] { OnAbout(); });
  CMemoryData* inspector = companions_->MemoryData();
  QAction* inspectorItem = menu.memoryData;
  connect(inspectorItem, &QAction::triggered, this, [this, inspector, inspectorItem] {
    memoryViews_->ShowInspector();
    // The click has already flipped the mark of this checkable item. With the inspector open it
    // would now be cleared, so it is set again from what is really shown.
    inspectorItem->setChecked(inspector->isVisible());
  });
  inspector->visibilityChanged = [inspectorItem](bool shown) { inspectorItem->setChecked(shown); };
  CLEDDlg* led = companions_->LedPanel();
  CMatrixLEDDlg* matrix = companions_->MatrixPanel();
  led->SetMenuItem(menu.ledPanel);
  matrix->SetMenuItem(menu.matrixPanel);
  connect(menu.ledPanel, &QAction::triggered, led, [this, led] {
    led->ShowPanel();
    run_.PanelShown();
  });
  connect(menu.matrixPanel, &QAction::triggered, matrix, [this, matrix] {
    matrix->ShowPanel();
    run_.PanelShown();
  });
  WireStepping();
  WireSpeed();

  ProgramListing* listing = parts_.listing;
  listing->showPlainMessage = [this](const QString& text) { messages_.Show(BoxKind::Plain, text); };
  // The first click of a double-click has toggled already.
  connect(listing, &ListControl::CellClicked, this, [this](int, int, Qt::MouseButton button, bool doubleClick) {
    if (button == Qt::LeftButton && !doubleClick) parts_.listing->OnListingClick(session_.Assembler(), session_.Busy());
  });

  // Made after the controls, because the constructor puts its filter only on widgets that exist at
  // that moment.
  auto* drop = new FileDropTarget(this);
  drop->accepting = [this] { return !session_.Busy(); };
  drop->dropped = [this](const QStringList& paths) { open_.OpenDropped(paths); };

  // Escape does not close the window: one stray key would lose the session.
  enterHook_ = new EnterKeyHook(this, [this](QWidget* target) { edits_.OnEnter(target); });
}

void CQuillonDlg::WireStepping() {
  MainMenu& menu = *menu_;
  connect(menu.step, &QAction::triggered, this, [this] { run_.OnStep(); });
  connect(menu.stepStage, &QAction::triggered, this, [this] { run_.OnStepStage(); });
  connect(menu.backInstruction, &QAction::triggered, this, [this] { run_.OnBackInstruction(); });
  connect(menu.backStage, &QAction::triggered, this, [this] { run_.OnBackStage(); });
  connect(menu.run, &QAction::triggered, this, [this] { run_.OnRun(); });
  connect(menu.stop, &QAction::triggered, this, [this] { run_.OnStop(); });
  connect(menu.reset, &QAction::triggered, this, [this] { run_.OnReset(); });

  MicroprogramWindow* microprogram = parts_.microprogram;
  connect(microprogram->ButtonAt(MicroprogramWindow::Step), &QPushButton::clicked, this, [this] { run_.OnStep(); });
  connect(microprogram->ButtonAt(MicroprogramWindow::StepStage), &QPushButton::clicked, this,
          [this] { run_.OnStepStage(); });
  connect(microprogram->ButtonAt(MicroprogramWindow::BackInstruction), &QPushButton::clicked, this,
          [this] { run_.OnBackInstruction(); });
  connect(microprogram->ButtonAt(MicroprogramWindow::BackStage), &QPushButton::clicked, this,
          [this] { run_.OnBackStage(); });
  WireCompanion(menu.microprogram, microprogram, RefreshPoint::MicroprogramShown);
  WireCompanion(menu.dataPath, parts_.dataPath, RefreshPoint::DataPathShown);
}

// Its menu item shows it and carries the mark while it is shown; shown again,
// it catches up with what it was not kept up to date with.
template <class Companion>
void CQuillonDlg::WireCompanion(QAction* item, Companion* companion, RefreshPoint shownPoint) {
  connect(item, &QAction::triggered, this, [item, companion] {
    companion->Present();
    // As with the inspector, the click has flipped the mark, and choosing the item of a window
    // already shown would clear it.
    item->setChecked(companion->isVisible());
  });
  // This is a single callback, not a signal: assigning another function later would replace this
  // one, and with it both the mark and the refresh.
  companion->visibilityChanged = [this, item, shownPoint](bool shown) {
    item->setChecked(shown);
    if (shown) RefreshViews(parts_, shownPoint);
  };
}

// The menu's radio items and the drop-down show one choice; every start of the
// program begins at full speed.
void CQuillonDlg::WireSpeed() {
  MainMenu& menu = *menu_;
  // Both the menu and the drop-down come here, and each is set to match the other. This does not
  // loop: setChecked does not emit triggered, and setCurrentIndex does not emit activated.
  const auto choose = [this](int index) {
    // The test for a negative index has to come first, since -1 cast to size_t becomes a huge
    // number. An index out of range changes nothing.
    if (index < 0 || static_cast<size_t>(index) >= kRunSpeeds.size()) return;
    run_.SetSpeed(kRunSpeeds[static_cast<size_t>(index)].hz);
    menu_->speeds[static_cast<size_t>(index)]->setChecked(true);
    if (speedBox_->currentIndex() != index) speedBox_->setCurrentIndex(index);
  };
  for (size_t i = 0; i < menu.speeds.size(); ++i) {
    // choose is copied into each lambda; it captures only this, so the copies stay valid after
    // WireSpeed returns.
    connect(menu.speeds[i], &QAction::triggered, this, [choose, i] { choose(static_cast<int>(i)); });
  }
  connect(speedBox_, &QComboBox::activated, this, choose);
  // Only changes are followed. Both controls start enabled, so no first copy is needed; from then
  // on SetBusy greys the drop-down by way of the menu.
  connect(menu.speedMenu->menuAction(), &QAction::changed, speedBox_,
          [this] { speedBox_->setEnabled(menu_->speedMenu->menuAction()->isEnabled()); });
}

// During a run the call is dropped without a sign to the caller, and the earlier targets stay in
// use.
void CQuillonDlg::SetRefreshTargets(const RefreshTargets& targets) {
  // The run thread calls the panels' hooks it took at the start of the run.
  if (session_.Busy()) return;
  // The whole set is replaced, not merged: a target left out is gone afterwards, except the memory
  // views, which fall back to the window's own.
  parts_.targets = targets;
  // The memory views are the window's own; after an assembly, a run and a
  // memory edit they bring the panels of this list up to date.
  if (!parts_.targets.memory) parts_.targets.memory = memoryViews_.get();
}

void CQuillonDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

void CQuillonDlg::closeEvent(QCloseEvent* event) {
  // Holds the window thread until the run has ended, and only then lets the base class handle the
  // event. The destructor calls StopAndWait once more, so it must also work with no run in
  // progress.
  run_.StopAndWait();
  QMainWindow::closeEvent(event);
}
