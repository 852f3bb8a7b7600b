#pragma once

#include <QByteArray>
#include <QString>

class JYWResponse;

// Runs the customer's answer readers (credit, vouchers, points mall,
// addresses, the area file, the pinyin search) over one fuzz input.
void checkCustomerAnswers(const QByteArray &bytes, const QString &text, const JYWResponse &answer);
