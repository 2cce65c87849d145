#pragma once

#include <optional>

#include <QString>

// Numbers in text always have a decimal point, whatever the user's locale.
namespace selvanix {

// The value of a text that is a plain decimal number and nothing else, blanks around it aside.
std::optional<double> ParseNumber(QStringView text);

// The same, but any other text is thrown as a type mismatch.
double RequireNumber(QStringView text);

// The decimal number that a text starts with after any blanks.
std::optional<double> ParseLeadingNumber(QStringView text);

// The same, with 0 for a text that starts with none.
double LeadingNumber(QStringView text);

// The same without its fraction, held within the range of int.
int LeadingWholeNumber(QStringView text);

// The nearest whole number, halves going to the even one, held within the range of int.
int RoundHalfEven(double value);

}  // namespace selvanix
