#pragma once

class QWidget;

// The notice over the prize's address screens (the form opened for a prize
// and the address confirmation): "亲，请认真填写收奖品的地址，非常重要的噢~"
// in orange, wrapping as it needs, 33 high.
namespace PrizeAddressNotice {

inline constexpr int kHeight = 33;

// A new notice view, for a table's section header.
QWidget *view();

} // namespace PrizeAddressNotice
