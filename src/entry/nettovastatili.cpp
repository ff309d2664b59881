/*
 * Splits one gross journal row into a counter row, a net row and a VAT row of the same voucher.
 * The refusals come first and return before anything is written; the chart of accounts supplies
 * the codes, names and explanation rules, and JaaBrutto the amounts. The three writes then go
 * through the journal layer inside one session transaction. On each resulting row the side without
 * an account holds the asterisk text.
 */
#include "entry/nettovastatili.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvasetukset.h"
#include "vat/alvkannat.h"
#include "vat/alvkoodit.h"
#include "vat/pvkloppu.h"

#include <cmath>
#include <optional>

namespace {
const QString kTahdet = QStringLiteral("****");

struct Tili {
    QString numero, tunnus, nimi;
    bool selitepakko = false;
};

std::optional<Tili> tili(Tietokanta& db, const QString& numero)
{
    const auto r = db.Rivit(
        QStringLiteral("SELECT ALVtunnus, Tilinnimi, Selitepakko FROM Tilikartta WHERE Tilinumero = ? LIMIT 1"),
        {numero});
    if (r.empty()) return std::nullopt;
    // A Selitepakko of blanks alone counts as not set.
    return Tili{numero, r.front()[0].toString(), r.front()[1].toString(), !r.front()[2].toString().trimmed().isEmpty()};
}

bool nettokoodattu(const std::optional<Tili>& t)
{
    // An account missing from the chart counts as not net-coded.
    return t && (t->tunnus.startsWith(QStringLiteral("AON")) || t->tunnus.startsWith(QStringLiteral("AMN")));
}

QString tekstina(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

NettoJako JaaBrutto(double brutto, double prosentti)
{
    NettoJako j;
    j.netto = KaksDes(brutto / (1.0 + prosentti / 100.0));
    // The VAT is what the rounded net leaves of the gross, counted in whole cents, so the two
    // parts add up to the gross. Gross 124 at 24 percent gives net 100 and VAT 24.
    j.vero = double(SentitSuoraan(brutto) - SentitSuoraan(j.netto)) / 100.0;
    return j;
}

bool NettoVastatilinKanssa(Kirjanpitoistunto& istunto, qint64 avain)
{
    if (!istunto.PvkAuki() || !NettokirjausPaalla()) return false;
    // The end test below takes only the session, so the row must be made current first.
    istunto.AsetaNykyinenRivi(avain);
    if (!OllaanPaivakirjanLopussa(istunto)) return false;
    Tietokanta& db = istunto.db();
    const PvkRivi rivi = LueRivi(istunto, avain);
    const auto debet = tili(db, tekstina(rivi[kDebet]).trimmed());
    const auto kredit = tili(db, tekstina(rivi[kKredit]).trimmed());
    // Equal answers mean that both sides or neither are net-coded, so there is no single side to
    // split.
    if (nettokoodattu(debet) == nettokoodattu(kredit)) return false;
    const bool debetNetto = nettokoodattu(debet);
    const Tili& netto = debetNetto ? *debet : *kredit;
    const QString vastatili = debetNetto ? kredit->numero : debet->numero;
    const bool vastaSelitepakko = debetNetto ? kredit->selitepakko : debet->selitepakko;
    // AON24 leaves the code 24, and the VAT account is then looked up by OA24.
    const QString koodi = netto.tunnus.mid(3);

    // Only this run's own rate and VAT account: a missing one refuses the split.
    const auto kanta = EtsiALVkanta(istunto, koodi);
    if (!kanta || kanta->prosentti.isNull()) {
        MsgBox(KielelleRuu(QStringLiteral("ALV-koodille ")) + koodi +
                   KielelleRuu(QStringLiteral(" ei löydy prosenttilukua. Nettokirjausta ei tehty.")),
               vbExclamation);
        return false;
    }
    const QString alvTunnus = (netto.tunnus.startsWith(QStringLiteral("AON")) ? QStringLiteral("OA") : QStringLiteral("MA")) + koodi;
    const QString alvNumero = EnsimmainenTiliTunnuksella(db, alvTunnus);
    const auto alv = alvNumero.isEmpty() ? std::nullopt : tili(db, alvNumero);
    if (!alv) {
        MsgBox(KielelleRuu(PuuttuvanALVtilinViesti(alvTunnus)), vbExclamation);
        return false;
    }

    const double brutto = SummaArvo(rivi[kSumma]);
    const NettoJako jako = JaaBrutto(brutto, kanta->prosentti.toDouble());
    const bool tilinnimi = NettoSeliteTilinnimi();
    const QString selite = tekstina(rivi[kSelite1]);
    const int nettoPuoli = debetNetto ? kDebet : kKredit, vastaPuoli = debetNetto ? kKredit : kDebet;

    // Starting from a copy keeps the voucher number, the date and the other keyed fields.
    PvkRivi vasta = rivi;
    vasta[nettoPuoli] = kTahdet;
    vasta[vastaPuoli] = vastatili;
    if (vastaSelitepakko) vasta[kSelite1] = QString();
    vasta[kSumma] = brutto;

    const auto uusiRivi = [&](const Tili& t, double summa) {
        PvkRivi r{};
        for (int k : {kTositenumero, kPaivamaara, kTositelaji, kKustannuspaikka, kLaskunnumero, kSelite2}) r[k] = rivi[k];
        r[kSelite1] = (selite.trimmed().isEmpty() || tilinnimi) ? LeikkaaKenttaan(istunto, QStringLiteral("Selite1"), t.nimi)
                                                              : selite;
        // This comes last so that it overrides both the keyed explanation and the account name.
        if (t.selitepakko) r[kSelite1] = QString();
        r[nettoPuoli] = t.numero;
        r[vastaPuoli] = kTahdet;
        r[kSumma] = summa;
        return r;
    };

    // One transaction keeps the gross from standing without its parts: with 124 on the counter
    // side, the other side gets 100 and 24.
    IstunnonTapahtuma tapahtuma(istunto);
    TallennaRivi(istunto, avain, vasta);
    LisaaRivi(istunto, uusiRivi(netto, jako.netto));
    LisaaRivi(istunto, uusiRivi(*alv, jako.vero));
    tapahtuma.Vahvista();
    return true;
}
