#pragma once

#include <QButtonGroup>
#include <QDialog>

#include "mirelton/exchange/rb470/data_request.h"
#include "mirelton/patients/record_browser.h"

class QLineEdit;

namespace selvanix::mirelton {

// Chooses the tests that an instrument of series S3 is asked for. Start accepts it.
class FormRB470Filter final : public QDialog {
  Q_OBJECT

 public:
  // Opens with the choices of `request`.
  FormRB470Filter(const Services& services, RecordBrowser& browser, const DataRequest& request,
                  QWidget* parent);

  DataRequest Request() const;

 private:
  void ShowRequest(const DataRequest& request);
  void TakeCurrent();

  const Services services_;
  RecordBrowser& browser_;
  QButtonGroup options_;
  QLineEdit* filterText_;
};

}  // namespace selvanix::mirelton
