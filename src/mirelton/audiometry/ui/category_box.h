#pragma once

#include <QTextEdit>

namespace selvanix::mirelton {

// Shows a category text with its main values in bold and its bracketed details plain.
class CategoryBox final : public QTextEdit {
  Q_OBJECT

 public:
  explicit CategoryBox(QWidget* parent = nullptr);

  void UpdateAudiogramTextCat(const QString& catText);
};

}  // namespace selvanix::mirelton
