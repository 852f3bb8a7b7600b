// A flow includes a header of another flow of its folder: the check must
// refuse the repayment's sheet and accept the voucher record the folder
// lists as shared.
#include "credit/repayment/CardSheet.h"
#include "credit/vouchers/VoucherRecord.h"
