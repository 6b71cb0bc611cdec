/*
 * Shows one control step of the machine as a picture: a box for each register, flag and memory, a
 * trapezoid for the ALU, arrows for the transfers and lines of text below. Refresh builds a model
 * from the session and ShowModel hands its values to the boxes and the text, keeping the model for
 * painting. The window's paintEvent then draws the arrows between the boxes' places and tells each
 * box whether something was drawn beneath it. A box uses that to choose between its kept picture
 * and drawing itself afresh, so the window has to paint before its boxes do. Boxes are found by
 * name, so the names in the tables here must match those in the model.
 */
#include "ui/views/data_path_window.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

#include "machine/machine_context.h"
#include "session/session.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"
#include "ui/views/view_texts.h"

namespace {

const QColor kRead(0, 90, 200);
const QColor kReadFill(220, 234, 255);
const QColor kWritten(210, 100, 0);
const QColor kWrittenFill(255, 232, 204);
const QColor kBoth(130, 40, 170);
const QColor kBothFill(240, 224, 248);
const QColor kIdle(120, 120, 120);
const QColor kChanged(220, 0, 0);
const QColor kArrow(30, 30, 30);
const QColor kDimmed(175, 175, 175);
// Metres in one inch: dots per inch divided by this gives the dots per metre that QImage takes. 96
// / 0.0254 rounds to 3780, which QImage turns back into 96, so the resolution check in the box's
// paintEvent holds on the next paint.
constexpr double kInchesPerMeter = 0.0254;

// Geometry in dialog units: registers in three rows, the ALU between them,
// memory and the MDR pair on the right, the flags beside the accumulators.
constexpr QSize kClientUnits{322, 240};
// Columns in a row are 52 units apart, which leaves a gap of 8 between boxes; DrawLoop draws its
// loop and label there.
constexpr int kBoxWidth = 44;
constexpr int kBoxHeight = 26;
constexpr QRect kAluUnits{60, 84, 96, 30};
constexpr QRect kStageTextUnits{8, 164, 306, 72};

struct BoxPlace {
  const char* name;
  QRect units;
};
// Each name is both the title and the key in boxes_. A model register with no entry here is not
// shown, while paintEvent uses MDRH and MDR without a null check, so those two must stay.
constexpr BoxPlace kRegisterPlaces[] = {
    {"IR", {8, 8, kBoxWidth, kBoxHeight}},     {"PC", {60, 8, kBoxWidth, kBoxHeight}},
    {"MAR", {112, 8, kBoxWidth, kBoxHeight}},  {"MDRH", {176, 70, kBoxWidth, kBoxHeight}},
    {"MDR", {228, 70, kBoxWidth, kBoxHeight}}, {"AC", {8, 130, kBoxWidth, kBoxHeight}},
    {"B", {60, 130, kBoxWidth, kBoxHeight}},   {"WA", {112, 130, kBoxWidth, kBoxHeight}},
    {"X", {164, 130, kBoxWidth, kBoxHeight}},
};
constexpr QRect kMemoryUnits{176, 8, 96, kBoxHeight};
// Runs parallel to kFlagBits: the same index gives a flag's name and its mask. AnchorOf spans the
// boxes from C to S, so these must remain the outermost two.
constexpr const char* kFlagNames[] = {"C", "Z", "S"};
constexpr uint32_t kFlagBits[] = {kCarryMask, kZeroMask, kSignMask};
constexpr int kFlagLeft = 220;
constexpr int kFlagWidth = 22;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

DataPathBox::Use UseOf(bool read, bool written) {
  if (read && written) return DataPathBox::Use::ReadWritten;
  if (read) return DataPathBox::Use::Read;
  if (written) return DataPathBox::Use::Written;
  return DataPathBox::Use::None;
}

// Where the line from the centre of `box` towards `toward` leaves it.
QPointF EdgePoint(const QRectF& box, const QPointF& toward) {
  const QPointF centre = box.center();
  const QPointF delta = toward - centre;
  if (qFuzzyIsNull(delta.x()) && qFuzzyIsNull(delta.y())) return centre;
  // The factors by which delta reaches the left or right side and the top or bottom side; the
  // smaller is the side met first. For a 40 by 20 box and delta (100, 100) they are 0.2 and 0.1,
  // so the line leaves 10 right and 10 down, at the bottom edge. A line parallel to a pair of
  // sides never meets them, hence the huge factor.
  const qreal sx = qFuzzyIsNull(delta.x()) ? 1e9 : (box.width() / 2) / qAbs(delta.x());
  const qreal sy = qFuzzyIsNull(delta.y()) ? 1e9 : (box.height() / 2) / qAbs(delta.y());
  return centre + delta * std::min(sx, sy);
}

// What a drawing covers, widened by the pen and its smoothed edge.
QRectF Covered(const QRectF& area, const QPainter& painter) {
  // Too wide a margin merely makes a box draw itself in place, but too narrow a one would let a
  // kept picture cover part of a line. It also gives a flat area, such as a horizontal rule, a
  // height, without which it would intersect nothing.
  const qreal margin = 2 + painter.pen().widthF();
  return area.adjusted(-margin, -margin, margin, margin);
}

// `shift` moves the line sideways, so that a way into the ALU and the way
// back out of it to the same register stay apart.
void DrawArrow(QPainter& painter, std::vector<QRectF>& drawn, const QRectF& from, const QRectF& to, qreal shift = 0) {
  QPointF start = EdgePoint(from, to.center());
  QPointF end = EdgePoint(to, from.center());
  const qreal angle = std::atan2(end.y() - start.y(), end.x() - start.x());
  // A vector at right angles to the arrow, so opposite directions shift to opposite sides. With a
  // shift of -5 an arrow pointing down moves 5 pixels right and one pointing up moves 5 left,
  // which keeps the pair 10 apart.
  const QPointF side(-std::sin(angle) * shift, std::cos(angle) * shift);
  start += side;
  end += side;
  painter.drawLine(start, end);
  const qreal head = 9;
  QPolygonF tip;
  // The head's two back corners lie 9 pixels behind the end, turned 0.4 radians to either side of
  // the shaft.
  tip << end << end - QPointF(head * std::cos(angle - 0.4), head * std::sin(angle - 0.4))
      << end - QPointF(head * std::cos(angle + 0.4), head * std::sin(angle + 0.4));
  painter.save();
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(tip);
  painter.restore();
  // An arrow to the left or upwards gives a rectangle of negative size, so it is normalized before
  // it is joined with the head.
  drawn.push_back(Covered(QRectF(start, end).normalized().united(tip.boundingRect()), painter));
}

// A register that takes its own value plus or minus one: a loop on its right
// side, in the gap to the next box.
void DrawLoop(QPainter& painter, std::vector<QRectF>& drawn, const QRectF& box, const QString& label) {
  const qreal radius = 7;
  const QRectF arc(box.right() - radius, box.center().y() - radius, 2 * radius, 2 * radius);
  // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock: this is the
  // right half of the circle, from the bottom up to the top. The head sits at the bottom end and
  // points back into the box.
  painter.drawArc(arc, -90 * 16, 180 * 16);
  const QPointF end(box.right(), box.center().y() + radius);
  QPolygonF tip;
  tip << end << end + QPointF(6, -3) << end + QPointF(6, 3);
  painter.save();
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(tip);
  QFont small = painter.font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  painter.setFont(small);
  const QPointF labelAt(box.right() + 1, box.top() + painter.fontMetrics().ascent());
  painter.drawText(labelAt, label);
  // Measured while the small font is still set, so this has to come before the restore. The text's
  // rectangle is relative to its baseline start and is therefore moved to labelAt.
  const QRectF labelArea = QFontMetricsF(painter.font()).boundingRect(label).translated(labelAt);
  drawn.push_back(Covered(arc.united(tip.boundingRect()).united(labelArea), painter));
  painter.restore();
}

}  // namespace

DataPathBox::DataPathBox(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {
  setAccessibleName(name);
}

void DataPathBox::Show(const QString& value, Use use, bool changed, bool dim) {
  // Equal values keep the kept picture and cause no repaint. Anything new that Draw depends on
  // must be compared here as well, or the box would go on showing its old look.
  if (value == value_ && use == use_ && changed == changed_ && dim == dim_) return;
  value_ = value;
  use_ = use;
  changed_ = changed;
  dim_ = dim;
  // A null picture makes the next paintEvent draw a new one.
  picture_ = QImage();
  setAccessibleDescription(value);
  update();
}

void DataPathBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Drawn over the window's plain ground the picture is opaque and looks as
  // the box drawn in place; over anything else the box is drawn in place.
  const QBrush ground = parentWidget() ? parentWidget()->palette().brush(parentWidget()->backgroundRole()) : QBrush();
  // The kept picture fills the whole rectangle, including the corners outside the rounded frame,
  // and would wipe out an arrow passing under them. Without a parent the brush has no pattern, so
  // that case also draws in place.
  if (!keepPictures_ || underlaid_ || ground.style() != Qt::SolidPattern || !ground.isOpaque()) {
    Draw(painter);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  // The picture's size is in device pixels: a box of 44 by 26 at ratio 1.5 needs 66 by 39. A
  // change of screen, scale or ground colour thus leads to a new picture even when the value is
  // the same.
  if (picture_.isNull() || picture_.size() != size() * ratio || picture_.devicePixelRatio() != ratio ||
      picture_.logicalDpiX() != logicalDpiX() || picture_.logicalDpiY() != logicalDpiY() ||
      pictureGround_ != ground.color()) {
    picture_ = QImage(size() * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    // The fonts take their size from the window's screen, as drawn in place.
    picture_.setDotsPerMeterX(qRound(logicalDpiX() / kInchesPerMeter));
    picture_.setDotsPerMeterY(qRound(logicalDpiY() / kInchesPerMeter));
    picture_.fill(ground.color());
    pictureGround_ = ground.color();
    QPainter picturePainter(&picture_);
    picturePainter.setFont(font());
    Draw(picturePainter);
  }
  painter.drawImage(0, 0, picture_);
}

void DataPathBox::Draw(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = kIdle;
  QColor fill(255, 255, 255);
  switch (use_) {
    case Use::Read: border = kRead; fill = kReadFill; break;
    case Use::Written: border = kWritten; fill = kWrittenFill; break;
    case Use::ReadWritten: border = kBoth; fill = kBothFill; break;
    case Use::None: break;
  }
  // Half of the thickest pen, 3.0, so that a marked border still lies wholly inside the widget.
  const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setPen(QPen(border, use_ == Use::None ? 1.0 : 3.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(frame, 4, 4);
  // The name gets the upper two fifths and the value the rest: at height 40 the split is at 16.
  const int split = height() * 2 / 5;
  QFont nameFont = font();
  nameFont.setBold(true);
  painter.setFont(nameFont);
  painter.setPen(border == kIdle ? QColor(60, 60, 60) : border);
  painter.drawText(QRect(0, 2, width(), split), Qt::AlignCenter, name_);
  // Made at the first paint and shared by all boxes; the bold setting goes on a copy.
  static const QFont kValueFont = FontFor(kGothicFace, 12);
  QFont valueFont = kValueFont;
  valueFont.setBold(changed_);
  painter.setFont(valueFont);
  // Dimming wins over the colour for a change, though a changed value would still be bold.
  painter.setPen(dim_ ? kDimmed : changed_ ? kChanged : QColor(0, 0, 0));
  painter.drawText(QRect(0, split, width(), height() - split - 2), Qt::AlignCenter, value_);
}

void DataPathLines::Show(std::vector<Line> lines) {
  QStringList texts;
  for (const Line& line : lines) texts << line.text;
  // The painted lines are not text that assistive tools can read, so the same text is kept as the
  // description. It is gathered before the lines are moved away.
  text_ = texts.join(QLatin1Char('\n'));
  lines_ = std::move(lines);
  setAccessibleDescription(text_);
  update();
}

// Drawn here rather than by a rich-text label: it changes at every control step.
void DataPathLines::paintEvent(QPaintEvent*) {
  using namespace view_text;
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int step = metrics.height() + 1;
  // drawText at a point takes the baseline, so the first line starts one ascent down. Bold lines
  // use the same step as the others.
  int y = metrics.ascent();
  QFont bold = font();
  bold.setBold(true);
  for (const Line& line : lines_) {
    painter.setFont(line.bold ? bold : font());
    painter.setPen(line.colour);
    painter.drawText(QPoint(0, y), line.text);
    y += step;
  }
  // The legend of the boxes' colours.
  painter.setFont(font());
  int x = 0;
  const int square = metrics.ascent() - 2;
  for (const auto& [colour, text] : {std::pair{kRead, kDataPathLegendRead}, std::pair{kWritten, kDataPathLegendWritten},
                                     std::pair{kChanged, kDataPathLegendChanged}}) {
    // Each square stands on the baseline. With an ascent of 12 it is 10 wide, its label starts 13
    // to the right, and the next square follows 20 after the label. The legend comes directly
    // below the last line and moves with their number.
    painter.fillRect(QRect(x, y - square, square, square), colour);
    x += square + 3;
    painter.setPen(kArrow);
    const QString label = QString::fromUtf8(text);
    painter.drawText(QPoint(x, y), label);
    x += metrics.horizontalAdvance(label) + 2 * square;
  }
}

DataPathWindow::DataPathWindow(QWidget* owner) : CompanionDialog(owner, Qt::Window | Qt::Tool) {
  using namespace view_text;
  setWindowTitle(QString::fromUtf8(kDataPathCaption));
  setFont(FontFor(kPGothicFace, 10));
  // Dialog units are measured from the window's font, so the font must be set before this and
  // before the AddBox calls, which measure it again.
  const DialogUnits units(font());
  setFixedSize(units.ToPixels(kClientUnits));
  for (const BoxPlace& place : kRegisterPlaces) AddBox(place.name, QString::fromUtf8(place.name), place.units);
  AddBox("memory", QString::fromUtf8(kDataPathMemory), kMemoryUnits);
  for (size_t i = 0; i < std::size(kFlagNames); ++i) {
    AddBox(kFlagNames[i], QString::fromUtf8(kFlagNames[i]),
           QRect(kFlagLeft + static_cast<int>(i) * (kFlagWidth + 2), 130, kFlagWidth, kBoxHeight));
  }
  // The flags stand at 220, 244 and 268; this box starts at 298 and ends at 320, just inside the
  // client width of 322.
  AddBox("H", QStringLiteral("H"), QRect(kFlagLeft + 3 * (kFlagWidth + 2) + 6, 130, kFlagWidth, kBoxHeight));
  // Draws nothing itself: it holds the ALU's place and its accessible text, and the window's
  // paintEvent paints the shape there.
  alu_ = new QWidget(this);
  alu_->setGeometry(units.ToPixels(kAluUnits));
  alu_->setAccessibleName(QStringLiteral("ALU"));
  alu_->setAttribute(Qt::WA_TransparentForMouseEvents);
  stageText_ = new DataPathLines(this);
  stageText_->setGeometry(units.ToPixels(kStageTextUnits));
  stageText_->setAccessibleName(QString::fromUtf8(kDataPathStageName));
  stageText_->setFont(FontFor(kPGothicFace, 11));
  hide();
}

// The window owns the box as its child and boxes_ merely points to it. A name used twice would
// leave the first box on screen but out of reach.
DataPathBox* DataPathWindow::AddBox(const std::string& name, const QString& title, QRect boxUnits) {
  const DialogUnits units(font());
  auto* box = new DataPathBox(title, this);
  box->setGeometry(units.ToPixels(boxUnits));
  boxes_[name] = box;
  return box;
}

// Null for an unknown name. Callers that pass a name the constructor adds use the result directly.
DataPathBox* DataPathWindow::Box(const std::string& name) const {
  const auto found = boxes_.find(name);
  return found != boxes_.end() ? found->second : nullptr;
}

void DataPathWindow::Refresh(const Session& session, bool stepped) {
  static const std::vector<int32_t> kNothingBefore;
  const CMachine& machine = session.Machine();
  // After a step the model is built against the values of the previous Refresh, otherwise against
  // an empty list. The values are stored afterwards in both cases, so the next step has a base to
  // compare with.
  ShowModel(BuildDataPathModel(machine, session.Stepper(), g_flags, stepped ? lastValues_ : kNothingBefore));
  lastValues_ = RegisterValues(machine);
}

void DataPathWindow::ShowModel(const DataPathModel& model) {
  using namespace view_text;
  // Kept before anything else because paintEvent and RegisterRect read the registers and arrows
  // from it later.
  model_ = model;
  for (const DataPathRegister& shown : model.registers) {
    if (DataPathBox* box = Box(shown.name)) {
      box->Show(FromUtf8(shown.hex), UseOf(shown.read, shown.written), shown.changed);
    }
  }
  DataPathBox* memory = Box("memory");
  // Three hex digits for an address in memory, otherwise four: 2A becomes 02A or 002A. The mask
  // keeps the number to 16 bits, so it never grows longer.
  const QString address =
      QStringLiteral("%1").arg(model.mar & 0xFFFF, model.marInMemory ? 3 : 4, 16, QChar('0')).toUpper();
  if (model.marInMemory) {
    memory->Show(QStringLiteral("[%1] = %2").arg(address).arg(model.memoryByte, 2, 16, QChar('0')).toUpper(),
                 UseOf(model.memoryRead, model.memoryWritten), false);
  } else {
    memory->Show(QString::fromUtf8(kDataPathOutsideMemory).arg(address),
                 UseOf(model.memoryRead, model.memoryWritten), false, true);
  }
  for (size_t i = 0; i < std::size(kFlagNames); ++i) {
    const bool set = (model.flags & kFlagBits[i]) != 0;
    Box(kFlagNames[i])->Show(set ? QStringLiteral("1") : QStringLiteral("0"),
                             UseOf(false, (model.flagsChanged & kFlagBits[i]) != 0), false);
  }
  Box("H")->Show(QString::number(model.halt), UseOf(false, model.haltStrobe), false);

  QString alu;
  for (const DataPathArrow& arrow : model.arrows) {
    // When several ALU transfers hold, the text of the last one stays.
    if (arrow.viaAlu && arrow.holds) alu = FromUtf8(arrow.alu);
  }
  // paintEvent takes the ALU's label from this description, so it is more than an accessibility
  // hint.
  alu_->setAccessibleDescription(alu);

  std::vector<DataPathLines::Line> lines;
  if (!model.known) {
    lines.push_back({QString::fromUtf8(kDataPathNoInstruction), kArrow, true});
  } else {
    QString head =
        FromUtf8(model.pattern) + QStringLiteral("　") + QString::fromUtf8(kDataPathStageFormat).arg(model.stage);
    // A negative next stage means that this one is the last.
    head += model.nextStage >= 0 ? QString::fromUtf8(kDataPathNextFormat).arg(model.nextStage)
                                 : QString::fromUtf8(kDataPathLastStage);
    lines.push_back({head, kArrow, true});
    for (const DataPathArrow& arrow : model.arrows) {
      QString line = FromUtf8(arrow.text);
      const QString condition = FromUtf8(arrow.condition);
      // A transfer whose condition fails is still listed, dimmed and with the condition named. One
      // that holds gets its condition in brackets, and one without a condition gets nothing added.
      if (!arrow.holds) {
        line += QStringLiteral("　") + QString::fromUtf8(kDataPathFailsFormat).arg(condition);
      } else if (!condition.isEmpty()) {
        line += QStringLiteral("　(&%1)").arg(condition);
      }
      lines.push_back({line, arrow.holds ? kArrow : kDimmed, false});
    }
    if (model.arrows.empty()) lines.push_back({QString::fromUtf8(kDataPathNothing), kArrow, false});
  }
  stageText_->Show(std::move(lines));
  // The boxes and the text repaint themselves, but the arrows lie on the window and need their own
  // update.
  update();
}

QRect DataPathWindow::RegisterRect(int32_t index) const {
  // An index that matches no box of the model falls through to the MDRH and MDR pair, not to an
  // empty rectangle.
  for (const DataPathRegister& shown : model_.registers) {
    if (shown.index != index) continue;
    if (DataPathBox* box = Box(shown.name)) return box->geometry();
  }
  // MDRW: the pair.
  const DataPathBox* high = Box("MDRH");
  const DataPathBox* low = Box("MDR");
  if (high != nullptr && low != nullptr) return high->geometry().united(low->geometry());
  return {};
}

QRect DataPathWindow::AnchorOf(const DataPathArrow& arrow, bool source, int32_t sourceRegister) const {
  // sourceRegister counts only here; for a destination the caller passes -1.
  if (source) return arrow.fromMemory ? Box("memory")->geometry() : RegisterRect(sourceRegister);
  switch (arrow.to) {
    case DataPathEnd::Register: return RegisterRect(arrow.destination);
    case DataPathEnd::Memory: return Box("memory")->geometry();
    case DataPathEnd::Flags: return Box("C")->geometry().united(Box("S")->geometry());
    case DataPathEnd::Halt: return Box("H")->geometry();
    // These ends have no box. The empty rectangle returned for them tells paintEvent to leave out
    // the arrow to the destination.
    case DataPathEnd::Alu:
    case DataPathEnd::Stage: break;
  }
  return {};
}

void DataPathWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Where this draws, so that the boxes know which of them lie over it.
  std::vector<QRectF> drawn;
  // The pair's name under MDRH and MDR.
  const QRect pair = Box("MDRH")->geometry().united(Box("MDR")->geometry());
  painter.setPen(kIdle);
  painter.drawLine(pair.left() + 4, pair.bottom() + 5, pair.right() - 4, pair.bottom() + 5);
  drawn.push_back(Covered(QRectF(pair.left() + 4, pair.bottom() + 5, pair.width() - 8, 0), painter));
  painter.setPen(QColor(60, 60, 60));
  const QRect pairName(pair.left(), pair.bottom() + 6, pair.width(), fontMetrics().height() + 2);
  const QString pairText = QStringLiteral("MDRW = %1").arg(FromUtf8(model_.pairHex));
  painter.drawText(pairName, Qt::AlignCenter, pairText);
  drawn.push_back(Covered(painter.boundingRect(QRectF(pairName), Qt::AlignCenter, pairText).united(pairName), painter));

  // The ALU as a trapezoid, its operation inside.
  const QRectF alu = alu_->geometry();
  QPolygonF shape;
  // The lower edge is half as wide as the upper: at a width of 96 it runs from 24 to 72.
  shape << alu.topLeft() << alu.topRight() << QPointF(alu.right() - alu.width() / 4, alu.bottom())
        << QPointF(alu.left() + alu.width() / 4, alu.bottom());
  const bool aluUsed = model_.aluUses > 0;
  painter.setPen(QPen(aluUsed ? kBoth : kIdle, aluUsed ? 3.0 : 1.0));
  painter.setBrush(aluUsed ? kBothFill : QColor(245, 245, 245));
  painter.drawPolygon(shape);
  drawn.push_back(Covered(shape.boundingRect(), painter));
  const QString aluText = alu_->accessibleDescription();
  painter.setPen(QColor(0, 0, 0));
  const QString aluLabel = aluText.isEmpty() ? QStringLiteral("ALU") : QStringLiteral("ALU  ") + aluText;
  painter.drawText(alu, Qt::AlignCenter, aluLabel);
  // The label can be wider than the ALU's rectangle, so the text's own extent is added.
  drawn.push_back(Covered(painter.boundingRect(alu, Qt::AlignCenter, aluLabel).united(alu), painter));

  // Dimmed arrows first, so that the ones that hold stay on top.
  for (const bool holds : {false, true}) {
    for (const DataPathArrow& arrow : model_.arrows) {
      if (arrow.holds != holds) continue;
      painter.setPen(QPen(holds ? kArrow : kDimmed, holds ? 2.0 : 1.5, holds ? Qt::SolidLine : Qt::DashLine));
      const QRect to = AnchorOf(arrow, false, -1);
      if (arrow.viaAlu) {
        // Ways in and out get the same shift; since they run in opposite directions, they end up
        // on different sides. The ways in are drawn even when the result has no box to go to.
        for (const int32_t source : arrow.sources) DrawArrow(painter, drawn, RegisterRect(source), alu.toRect(), -5);
        if (!to.isEmpty()) DrawArrow(painter, drawn, alu.toRect(), to, -5);
        continue;
      }
      if (to.isEmpty()) continue;
      if (arrow.fromMemory) {
        DrawArrow(painter, drawn, Box("memory")->geometry(), to);
      } else if (arrow.count != 0) {
        // The register is its own source here, so an arrow from box to box would have no
        // direction; the sign of the count gives the label.
        DrawLoop(painter, drawn, to, arrow.count > 0 ? QStringLiteral("+1") : QStringLiteral("-1"));
      } else {
        for (const int32_t source : arrow.sources) DrawArrow(painter, drawn, RegisterRect(source), to);
      }
    }
  }
  // The boxes are painted next, over this.
  for (const auto& [name, box] : boxes_) {
    const QRectF area = box->geometry();
    // Set anew for every box at each paint, so a box no longer touched by an arrow returns to its
    // kept picture. This has to come after all drawing, once the list of areas is complete.
    box->SetUnderlaid(std::any_of(drawn.begin(), drawn.end(), [&](const QRectF& d) { return d.intersects(area); }));
  }
}

