#pragma once

#include <optional>

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

#include "platform/prompts.h"

// The inputs of a record. Locked, they show their value, refuse changes and leave the tab order.
namespace selvanix::mirelton {

void SetLocked(QWidget* box, bool locked);

// The same for all the option buttons and tick boxes in a frame.
void LockButtons(QWidget* frame, bool locked);

// Chooses one of a group's options, or none.
void SetChoice(QButtonGroup& options, std::optional<int> id);

// True when the focus went to another control, not to a menu, a list or another window.
bool IsLeaving(const QEvent* event);

// A masked box for a date or a time, which refuses an impossible one when it is left.
class DateBox final : public QLineEdit {
  Q_OBJECT

 public:
  enum class Kind { Date, Time };

  explicit DateBox(Prompts& prompts, Kind kind = Kind::Date, QWidget* parent = nullptr);

  // As shown, with the prompts of a half-typed box; empty when nothing is typed.
  QString Value() const;
  void SetValue(const QString& text);

  // False when the text was refused: the user has been told, and the box is empty and has the focus.
  bool Check();

  QSize sizeHint() const override;

 signals:
  // After the check, whatever its outcome.
  void Left();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Prompts& prompts_;
  const Kind kind_;
};

// A drop-down list that also takes free text.
class PickBox final : public QComboBox {
  Q_OBJECT

 public:
  PickBox(const QStringList& items, int maxLength, QWidget* parent = nullptr);

  void SetValue(const QString& text);
  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

// A row of option buttons of which none need be chosen.
class OptionRow final : public QWidget {
  Q_OBJECT

 public:
  struct Option {
    QString name;
    QString text;
  };

  explicit OptionRow(const QList<Option>& options, QWidget* parent = nullptr);

  // Puts the buttons one below the other.
  void Stack();

  std::optional<int> Choice() const;
  void SetChoice(std::optional<int> index);

 signals:
  // By the user.
  void Chosen(int index);

 private:
  QButtonGroup buttons_;
};

}  // namespace selvanix::mirelton
