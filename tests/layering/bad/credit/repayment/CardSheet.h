#pragma once

// A sheet of the repayment flow, for the layering check's own test.
