#pragma once
// The rows of the bank and cash ledger (TC-07) of a period, made while the
// report reads them: the accounts in account order, each account's cash
// entries of the period in entry order, each row with the account's balance
// before the period, the running balance and, for a payment cheque, the
// commitments ("NEMPG/NUMSUB") and documents of its payment order. Only a
// compact index of the period's payments (some forty bytes each)
// is held, never the rows: the first page comes after the payments and the
// first account's first rows, and the rows of a year take no more memory
// than those of a month.

#include <QDate>
#include <memory>

#include "platform/report/pipeline.h"

namespace platform {
class Connection;
}

namespace reports {

// The ledger's rows of [inicio, fim] on `conexao`, which must outlive the
// pipeline. Nothing is read before first().
std::unique_ptr<platform::report::StreamPipeline> LinhasRazaoBancoCaixa(platform::Connection& conexao,
                                                                       const QDate& inicio, const QDate& fim);

} // namespace reports
