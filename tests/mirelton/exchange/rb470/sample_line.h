#pragma once

#include <QByteArray>

namespace selvanix::mirelton {

// A record as the instrument holds it, in the order of data/rb470_3.cvt. The left ear runs from 5 to 40 dB
// and the right from 45 to 80.
struct SampleLine {
  QByteArray patNo;
  QByteArray surname = "Jones";
  QByteArray forename = "Sam";
  QByteArray dateOfBirth = "02/03/1970";
  QByteArray date = "01/06/2020";
  QByteArray time = "11:00:00";

  QByteArray Bytes() const {
    return "IMPORT,MODE3,\"" + patNo + "\",\"" + surname + "\",\"" + forename + "\"," + dateOfBirth +
           R"(,"f","Acme, Ltd","Forge","Welder","",)" + date + ',' + time +
           R"(,,"MANUAL",05/01/2020,"Lee",4711,"1 High St","","","","","",)"
           "5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,,,,,,,,,,,,,,,,";
  }
};

}  // namespace selvanix::mirelton
