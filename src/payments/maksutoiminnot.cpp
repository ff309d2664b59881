#include "payments/maksutoiminnot.h"

#include "company/perustiedot.h"
#include "payments/identifiers/iban.h"

void RekisteroiMaksutoiminnot()
{
    AsetaIbanKoukut({[](const QString& tili) { return fe_IBAN(tili, 1); },
                     [](const QString& tili) { return fe_BIC(tili, 0); }});
}
