#pragma once

#include <QString>
#include <optional>

// What the CFOP choice of an item starts from.
struct CfopChoice {
  std::optional<qint64> item;  // none: nothing is stored
  QString movementType;        // the item's tipocfop
  QString itemCfop;
  QString deliveryState;       // compared with the company's state
  // The product list trims the file's lines and the texts the pre-selection searches for.
  bool trimmed = false;
};

// Offers the CFOP file entries of the item's movement type in Tmaisitens, the item's own
// CFOP (or the type's for the delivery state) pre-selected; stores the first four
// characters of the entry chosen with "Ok".
void chooseItemCfop(const CfopChoice& choice);
