#pragma once

// Registers the cash-password screens: the menu by class name and the
// "Installment" screens "originPaymentPasswordVC", "paymentErrorVC",
// "forgetPaymentPassword01VC" and "setPaymengtPasswordVC". Part of
// registerSecurityScreens().
void registerCashPasswordScreens();
