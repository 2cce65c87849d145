#pragma once

#include <QDate>
#include <QString>

namespace selvanix::mirelton {

// Calendar months from joining to leaving, or to today for someone who has not left; the days do not
// count. 0 without a date joined, and negative when the dates are the wrong way round.
int ServiceMonths(QDate joined, QDate left, QDate today);

// "n/a" for no months, else as "3yrs 2mnths". Stored registers rely on the uneven spacing.
QString ServiceLengthText(int months);

}  // namespace selvanix::mirelton
