#pragma once

#include <QString>

// What a payment request must carry before its document may be saved.
struct PaymentRequest {
  double value = 0;
  bool requesterKnown = false;
  int firstLevelApprovers = 0;
  int secondLevelApprovers = 0;
  double oneSecondLevelAbove = 0;    // configuration 160: strictly above it, one second-level approver
  double twoSecondLevelFrom = 0;     // configuration 162: from it on, two
};

// The message refusing the request, or empty when it may be saved.
QString paymentRequestRefusal(const PaymentRequest& request);
