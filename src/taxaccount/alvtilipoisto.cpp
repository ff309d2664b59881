/*
 * Deletes the accounts of given-up VAT rates in two stages: planning on a chart read at the start,
 * then deletion inside the change frame on a chart read again. Planning gathers account numbers in
 * one set, first the ordinary accounts, then the OA and MA accounts of rates that have nothing
 * else left, and that set decides which rate rows may go. The caller's callback confirms both
 * lists, and the second list depends on what the first one left, so the order of the steps
 * matters. The second reading can only make the deletion smaller than the plan.
 */
#include "taxaccount/alvtilipoisto.h"

#include "common/pulma.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvtilivarmuus.h"
#include "taxaccount/tilikaudenmuutos.h"

#include <QSet>
#include <algorithm>

namespace {

struct Tili {
    KarttaTili tili;
    // Holds until a field shows an amount; once false, the field loop in lueKartta stops.
    bool tyhja = true;
};

// The chart in table order; empty = every field from the seventh on zero or empty.
std::vector<Tili> lueKartta(Tietokanta& db)
{
    const std::vector<Kentta> kentat = db.Kentat(QStringLiteral("Tilikartta"));
    std::vector<Tili> tilit;
    Tietue rs(db, QStringLiteral("Tilikartta"), TietueTyyppi::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        Tili t{{rs[QStringLiteral("Tilinumero")].toString(), rs[QStringLiteral("ALVtunnus")].toString(),
                rs[QStringLiteral("Tilinnimi")].toString()}};
        // Index 6 is the seventh field. Null, blank and zero fields pass; a text that cannot be
        // read as a number counts as an amount, so the account is kept when in doubt.
        for (size_t i = 6; i < kentat.size() && t.tyhja; ++i) {
            const QVariant a = rs[kentat[i].nimi];
            if (a.isNull() || a.toString().trimmed().isEmpty()) continue;
            bool luku = false;
            const double d = a.toDouble(&luku);
            t.tyhja = luku && d == 0.0;
        }
        tilit.push_back(t);
    }
    return tilit;
}

// The whole code must match after trimming and upper-casing: with rate 24, "oa24" is a VAT account
// but OA024 is not, and so belongs to the first list if the old-account rule accepts it.
bool onAlvTili(const QString& koodi, const QString& kanta)
{
    const QString k = koodi.trimmed().toUpper();
    return k == QStringLiteral("OA") + kanta || k == QStringLiteral("MA") + kanta;
}

// Numbers are compared as text, so 10000 comes before 2000; rows with equal numbers keep their
// chart order.
std::vector<KarttaTili> numerojarjestyksessa(std::vector<KarttaTili> l)
{
    std::stable_sort(l.begin(), l.end(), [](const KarttaTili& a, const KarttaTili& b) { return a.numero < b.numero; });
    return l;
}

// The rows of `alku` whose numbers the shown list still holds: the list's
// cells do not redirect a deletion, only deleted rows count.
std::vector<KarttaTili> jaljella(const std::vector<KarttaTili>& alku, const std::vector<KarttaTili>& naytetty)
{
    QSet<QString> numerot;
    for (const KarttaTili& t : naytetty) numerot.insert(t.numero);
    std::vector<KarttaTili> l;
    for (const KarttaTili& t : alku)
        if (numerot.contains(t.numero)) l.push_back(t);
    return l;
}

}  // namespace

QStringList PoistettavienKantojenLista(const QString& qop)
{
    auto db = Tietokanta::Avaa(qop, true);
    QStringList koodit;
    for (const auto& r : db->Rivit(QStringLiteral("SELECT ALVtunnus FROM Tilikartta"))) koodit << r[0].toString();
    return AlvKoodienKannat(koodit);
}

int PoistaQopALVtileja(const QString& qop, const QStringList& kannat, const PoistonVahvistus& vahvistus)
{
    std::vector<Tili> kartta;
    if (!Suojaa(9603, QStringLiteral("veortili.bas"), QStringLiteral("PoistaQopALVtileja"), [&] {
            auto db = Tietokanta::Avaa(qop, true);
            kartta = lueKartta(*db);
        }))
        return -1;
    // A number that is not in the chart gives false, so it can never be marked for deletion.
    auto tyhja = [&kartta](const QString& numero) {
        return std::any_of(kartta.begin(), kartta.end(), [&](const Tili& t) { return t.tili.numero == numero && t.tyhja; });
    };

    // First list: the accounts of the rates that are not their VAT accounts.
    std::vector<KarttaTili> eka;
    for (const QString& r : kannat)
        for (const Tili& t : kartta)
            if (OnKannanVanhaTili(t.tili.alvtunnus, r) && !onAlvTili(t.tili.alvtunnus, r)) eka.push_back(t.tili);
    eka = numerojarjestyksessa(eka);
    // The callback gets a copy it may shorten. The original list stays as the reference against
    // which jaljella reads the answer.
    std::vector<KarttaTili> naytetty = eka;
    if (!vahvistus(naytetty, QStringLiteral("Poistettavia tuloslaskelman tilejä tietokannasta ") + qop, false)) return -1;
    eka = jaljella(eka, naytetty);

    QSet<QString> poistetaan;
    std::vector<KarttaTili> jaavat;
    // Confirmed accounts are split here: those with amounts are only reported as left behind, and
    // they later keep their rate's VAT accounts and rate row in place too.
    for (const KarttaTili& t : eka) {
        if (tyhja(t.numero))
            poistetaan.insert(t.numero);
        else
            jaavat.push_back(t);
    }
    vahvistus(jaavat, QStringLiteral("Poistamatta jäivät tietokannassa ") + qop + QStringLiteral(" (tileillä oli tapahtumia)"), true);

    // Tells whether the rate keeps an account once the numbers marked so far are gone. The set is
    // captured by reference, so the answer changes as it grows: with MA24, OA24 and an ordinary
    // AMB024, marking AMB024 makes the answer for 24 false without the VAT accounts, but it stays
    // true with them until MA24 and OA24 are marked as well.
    auto tilejaJaa = [&](const QString& r, bool alvtilitKin) {
        return std::any_of(kartta.begin(), kartta.end(), [&](const Tili& t) {
            return !poistetaan.contains(t.tili.numero) && OnKannanVanhaTili(t.tili.alvtunnus, r) &&
                   (alvtilitKin || !onAlvTili(t.tili.alvtunnus, r));
        });
    };
    // Second list: the VAT accounts of the rates that have no other account left.
    std::vector<KarttaTili> toka;
    for (const QString& r : kannat) {
        // A rate with an ordinary account left, whether it had amounts or was struck from the
        // list, keeps its VAT accounts.
        if (tilejaJaa(r, false)) continue;
        for (const Tili& t : kartta)
            if (OnKannanVanhaTili(t.tili.alvtunnus, r) && onAlvTili(t.tili.alvtunnus, r)) toka.push_back(t.tili);
    }
    toka = numerojarjestyksessa(toka);
    naytetty = toka;
    // Refusing this list does not undo the first one: its accounts are still deleted, but no VAT
    // account and no rate row goes.
    const bool tokaOk = vahvistus(naytetty, QStringLiteral("Poistettavia OA- ja MA-tilejä tietokannasta ") + qop, false);
    QStringList poistettavatKannat;
    if (tokaOk) {
        for (const KarttaTili& t : jaljella(toka, naytetty))
            if (tyhja(t.numero)) poistetaan.insert(t.numero);
        // Runs after the second list has been marked, so a VAT account kept for its amounts also
        // keeps the rate row.
        for (const QString& r : kannat)
            if (!tilejaJaa(r, true)) poistettavatKannat << r;
    }
    // With nothing marked the change frame is not entered at all, and the answer is 0 and not -1.
    if (poistetaan.isEmpty() && poistettavatKannat.isEmpty()) {
        MsgBox(QStringLiteral("Poistettu 0 kpl tilejä tietokannasta ") + qop);
        return 0;
    }

    int maara = 0;
    const MuutoksenTunnus tunnus{9603, QStringLiteral("veortili.bas"), QStringLiteral("PoistaQopALVtileja")};
    QString kopio;
    const auto tulos = MuutaTilikausitietokantaa(qop, tunnus, [&](Tietokanta& db, QString& vaihe) {
        // Under the lock the accounts are read again: one that got an amount
        // meanwhile stays.
        vaihe = QStringLiteral("5.");
        const std::vector<Tili> nyt = lueKartta(db);
        for (const Tili& t : nyt) {
            // Both conditions are needed: empty in the chart as it is now, and marked during
            // planning. An account that is empty but was never confirmed stays.
            if (!t.tyhja || !poistetaan.contains(t.tili.numero)) continue;
            maara += db.Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE Tilinumero = ?"), {t.tili.numero});
        }
        vaihe = QStringLiteral("10.");
        for (const QString& r : poistettavatKannat) {
            // The LIKE count is a coarse first test that also hits other rates, as MA124 for 24;
            // only when it finds something are the codes read and judged by the exact rule.
            if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Tilikartta WHERE ALVtunnus LIKE ?"), {QStringLiteral("%") + r}).toInt() > 0) {
                bool jaa = false;
                for (const auto& rivi : db.Rivit(QStringLiteral("SELECT ALVtunnus FROM Tilikartta")))
                    jaa = jaa || OnKannanVanhaTili(rivi[0].toString(), r);
                // Covers an account that stayed after all, for example because it got an amount
                // after planning; its rate row must then stay.
                if (jaa) continue;
            }
            db.Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE Koodi = ?"), {r});
        }
    }, false, nullptr, &kopio);
    if (tulos != MuutoksenTulos::Tehty) return -1;
    MsgBox(QStringLiteral("Poistettu ") + QString::number(maara) + QStringLiteral(" kpl tilejä tietokannasta ") + qop +
           VarmuuskopioidenKertomus({kopio}));
    return maara;
}
