#pragma once
// The companion window "データパス": the KVT-3's registers, ALU, memory at MAR,
// flags and halt flag as boxes, and what the stage that runs next does to them
// as arrows, with the registers the last control step changed in red. It draws
// a DataPathModel; each box is a control of its own with the register's name
// as its accessible name.
#include <QDialog>
#include <QImage>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "session/data_path_model.h"
#include "ui/platform/companion_dialog.h"

class Session;

// One box: a name and a value, framed by what the next stage does with it.
class DataPathBox : public QWidget {
 public:
  enum class Use { None, Read, Written, ReadWritten };

  DataPathBox(const QString& name, QWidget* parent);

  void Show(const QString& value, Use use, bool changed, bool dim = false);
  QString Value() const { return value_; }
  Use CurrentUse() const { return use_; }
  bool Changed() const { return changed_; }

  // Whether the window has drawn something where the box lies: an arrow's
  // end, a loop. Told before every paint of the box, as the window paints first.
  void SetUnderlaid(bool underlaid) { underlaid_ = underlaid; }
  // Off, every paint draws each box anew: what the kept pictures must look like.
  static void KeepPictures(bool keep) { keepPictures_ = keep; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Draw(QPainter& painter) const;

  QString name_;
  QString value_;
  Use use_ = Use::None;
  bool changed_ = false;
  bool dim_ = false;
  bool underlaid_ = true;
  static inline bool keepPictures_ = true;
  // The box as last drawn over the window's plain ground, kept while what it
  // shows stays the same: most boxes do from one control step to the next.
  QImage picture_;
  QColor pictureGround_;
};

// What the next stage does, line by line: the instruction and stage, then one
// line per micro-operation, those whose condition fails dimmed; then the
// legend of the colours.
class DataPathLines : public QWidget {
 public:
  struct Line {
    QString text;
    QColor colour;
    bool bold = false;
  };
  using QWidget::QWidget;

  void Show(std::vector<Line> lines);
  const QString& Text() const { return text_; }  // the lines, without the legend

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Line> lines_;
  QString text_;
};

class DataPathWindow : public CompanionDialog {
 public:
  explicit DataPathWindow(QWidget* owner);

  // Window thread, while the run thread does not execute. `stepped`: a control
  // step or more ran since the last showing, so the registers it changed are red.
  void Refresh(const Session& session, bool stepped);
  void ShowModel(const DataPathModel& model);

  const DataPathModel& Model() const { return model_; }
  DataPathBox* Box(const std::string& name) const;
  DataPathLines* StageText() const { return stageText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DataPathBox* AddBox(const std::string& name, const QString& title, QRect units);
  QRect AnchorOf(const DataPathArrow& arrow, bool source, int32_t sourceRegister) const;
  QRect RegisterRect(int32_t index) const;

  DataPathModel model_;
  std::vector<int32_t> lastValues_;
  std::map<std::string, DataPathBox*> boxes_;
  DataPathLines* stageText_;
  QWidget* alu_;
};
