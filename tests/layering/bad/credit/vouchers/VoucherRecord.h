#pragma once

// A record of the vouchers flow that the credit folder shares.
