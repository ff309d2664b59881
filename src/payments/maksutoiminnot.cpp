#include "payments/maksutoiminnot.h"

#include "company/perustiedot.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/viivakoodi.h"
#include "payments/subledger/formReskontra.h"
#include "platform/forms/toiminnot.h"
#include "vatreturn/alvviivakoodi.h"

void RekisteroiMaksutoiminnot()
{
    // The journal window's sub-ledger menu items: the kind comes as the argument.
    AsetaToiminto(QStringLiteral("formReskontra"), [](const QString& laji) { AvaaReskontra(laji); });
    AsetaIbanKoukut({[](const QString& tili) { return fe_IBAN(tili, 1); },
                     [](const QString& tili) { return fe_BIC(tili, 0); }});
    // The VAT return's virtual bar code: the 54 digits of version 5.
    AsetaAlvViivakoodiKoukku([](const QString& iban, const QString& viite, double summa, const QString& erapaiva) {
        QString v = viite;
        return fe_PankkiviivakoodiVersio5(iban, v, summa, erapaiva, 2);
    });
}
