#pragma once
// Hands the payment routines to the lower layers that call them through
// hooks (the company's basic information fills IBAN and BIC from the account).
void RekisteroiMaksutoiminnot();
