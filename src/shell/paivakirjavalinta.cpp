/*
 * Turns the name given for a journal into a table name. PaivakirjanValintaOK gives nullopt when
 * the name is refused or the user answers No; otherwise it finds the existing table's name or
 * forms one from the next free series. It creates no table itself.
 */
#include "shell/paivakirjavalinta.h"

#include "common/kaannos.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/vuorovaikutus.h"

namespace {
// The series takes two digits in the table name; a third would break the six-character prefix cut
// below.
constexpr int kEnimmaisSarja = 99;
}

QStringList PaivakirjojenNimet(const QString& tietokanta)
{
    Yhteys y(tietokanta);
    return paivakirjat::Nayttonimet(y.db());
}

std::optional<PaivakirjanValinta> PaivakirjanValintaOK(const QString& teksti, const QStringList& lista,
                                                        const QString& tietokanta)
{
    if (teksti.isEmpty()) {
        MsgBox(KielelleRuu(QStringLiteral("Anna vanhan tai uuden päiväkirjan nimi tai paina OHITA tai PERUUTA")),
               vbExclamation);
        return std::nullopt;
    }
    if (auto v = paivakirjat::TarkistaNimenMerkit(teksti)) {
        MsgBox(v->viesti, v->tyyli, v->otsikko);
        return std::nullopt;
    }
    // The last two entries are left out of the question: of five, the first three are compared.
    if (lista.size() > 2) {
        for (int i = 0; i < lista.size() - 2; ++i)
            if (lista[i] == teksti) {
                if (MsgBox(KielelleRuu(QStringLiteral("Avaatko vanhan päiväkirjan?")),
                           vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
                    return std::nullopt;
                break;
            }
    }
    PaivakirjanValinta v;
    QString nimi = teksti;
    for (const QString& n : lista)
        if (n.toLower() == teksti.toLower()) {
            nimi = n;
            v.olemassa = true;
        }
    Yhteys y(tietokanta);
    if (v.olemassa) {
        QString etuliite;
        for (const QString& t : y->Taulut())
            if (OnkoPaivakirja(t) && PvkNayttonimi(t) == nimi)
                etuliite = t.left(6);
        v.taulu = etuliite + nimi;
    } else {
        const int sarja = paivakirjat::SeuraavaSarja(y.db());
        if (sarja > kEnimmaisSarja) {
            MsgBox(KielelleRuu(QStringLiteral("Tilikaudella voi olla enintään 99 päiväkirjaa.")), vbInformation);
            return std::nullopt;
        }
        // Series 7 and "Myynti" give "pvk07_Myynti".
        v.taulu = QStringLiteral("pvk%1_").arg(sarja, 2, 10, QLatin1Char('0')) + nimi;
    }
    return v;
}
