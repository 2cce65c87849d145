#pragma once

#include <QByteArray>
#include <QString>

// A record as the instrument stores it. Fendra saves it unchanged and reads only its type, initials and time.
namespace selvanix::fendra {

bool HasKnownRecordType(QByteArrayView record);

// As "JDS_20140309_0805", without an extension. Whatever the record holds, this is the name of an ordinary
// file in the folder where it is used.
QString RawRecordName(QByteArrayView record);

}  // namespace selvanix::fendra
