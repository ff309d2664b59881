/*
 * Brings the rows of an earlier sub-ledger file and of the journals together in gResLaskut, nets
 * them invoice by invoice and saves what is still open. PaivitaReskontra drives the run, and the
 * other steps work on the one Reskontrapaivitys it hands them. The ranges must be parsed into
 * gResTilivalit before the journals are read, since both the row selection and the netting use
 * them. The netting replaces gResLaskut, so the rows it consumed live on only in gResPaivitys. The
 * lists are shown between the steps, and a cancelled view ends the run unsaved.
 */
#include "payments/subledger/reskntra.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/lukija.h"


#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// A row of the update list that is not a journal row: no number, no texts
// but the description, amount 0 unless given.
ReskontraRivi Apurivi(const QString& selite1 = QString(), double summa = 0)
{
    // The texts are made empty rather than left null, because a null QString in a row stands for a
    // missing value. The default selite1 is null and is turned into an empty text for the same
    // reason.
    ReskontraRivi r;
    r.Tositenumero = 0;
    for (QString* t : {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero, &r.Selite1, &r.Selite2,
                       &r.Debet, &r.Kredit})
        *t = QLatin1String("");
    r.Selite1 = selite1.isNull() ? QLatin1String("") : selite1;
    r.Summa = summa;
    return r;
}

}  // namespace

void PoistaNollasaldoisetLaskut(Reskontrapaivitys& p)
{
    Suojaa(204, QString(), QStringLiteral("PoistaNollasaldoisetLaskut"), [&] {
        // A missing amount counts as 0 and goes too. The exact comparison is enough after the
        // netting, which stores a plain 0 for a settled invoice.
        std::erase_if(p.gResLaskut, [](const ReskontraRivi& r) { return r.Summa.value_or(0) == 0; });
    });
}

bool PaivitaLaskutRuudulle(Reskontrapaivitys& p)
{
    return Suojaa(201, QString(), QStringLiteral("PaivitaLaskutRuudulle"), [&] {
        // The rows of each invoice key, the keys in the order they first occur
        // (std::hash, not QHash: Qt's seeded string hash is slow per row).
        std::unordered_map<QString, qsizetype> ryhmanNumero;
        std::vector<std::vector<qsizetype>> ryhmat;
        for (qsizetype i = 0; i < qsizetype(p.gResLaskut.size()); ++i) {
            // With alku 1 and pituus 4 the numbers 12345 and 12349 share the key 1234 and are
            // netted as one invoice. Numbers too short for the key share the empty key and so form
            // one group.
            const QString avain = LaskunAvain(p.gResLaskut[i].Laskunnumero, p.alku, p.pituus);
            // For a known key try_emplace changes nothing and gives the old group's index; for a
            // new one the index is ryhmat.size(), the place the emplace_back below fills.
            const auto [it, uusi] = ryhmanNumero.try_emplace(avain, qsizetype(ryhmat.size()));
            if (uusi)
                ryhmat.emplace_back();
            ryhmat[size_t(it->second)].push_back(i);
        }

        std::vector<ReskontraRivi> paivitys;
        std::vector<ReskontraRivi> avoimet;
        // Three helper rows follow each invoice, and five more end the list: two empty rows and
        // three totals.
        paivitys.reserve(p.gResLaskut.size() + 3 * ryhmat.size() + 5);
        avoimet.reserve(ryhmat.size());
        double debet = 0, kredit = 0;
        const QString alleviiva = QStringLiteral("----------");
        const QString laskunSaldo = KielellePap(QStringLiteral("LASKUN SALDO"));
        for (const std::vector<qsizetype>& ryhma : ryhmat) {
            double saldo = 0;
            for (qsizetype j : ryhma) {
                const ReskontraRivi& r = p.gResLaskut[j];
                // A row with neither side in the accounts is listed but leaves the balance alone.
                // A debit of 100 and a credit of 40 give 60.
                if (KuuluuTilivaleille(p, r.Debet))
                    saldo += r.Summa.value_or(0);
                else if (KuuluuTilivaleille(p, r.Kredit))
                    saldo -= r.Summa.value_or(0);
                paivitys.push_back(r);
            }
            paivitys.push_back(Apurivi(alleviiva));
            paivitys.push_back(Apurivi(laskunSaldo, saldo));
            paivitys.push_back(Apurivi());

            // The invoice's first row carries its balance.
            ReskontraRivi jaava = p.gResLaskut[ryhma.front()];
            // Sums of doubles can miss 0 by a trace: 0.1 + 0.2 - 0.3 leaves about 5.6e-17. A
            // balance under half a cent is therefore stored as exactly 0, the value
            // PoistaNollasaldoisetLaskut looks for.
            if (std::abs(saldo) < 0.005) {
                jaava.Summa = 0;
            } else if (saldo > 0) {
                // The whole ranges text becomes the account. KuuluuTilivaleille accepts that text
                // as a match, so the saved balance counts on its side again in a later update with
                // the same ranges text.
                jaava.Debet = p.gResTilit;
                jaava.Kredit = QStringLiteral("****");
                jaava.Summa = saldo;
                debet += saldo;
            } else {
                jaava.Debet = QStringLiteral("****");
                jaava.Kredit = p.gResTilit;
                // The side carries the sign and the amount stays positive: a balance of -40 is
                // stored as 40 with the accounts in Kredit.
                jaava.Summa = -saldo;
                kredit += -saldo;
            }
            avoimet.push_back(std::move(jaava));
        }

        paivitys.push_back(Apurivi());
        paivitys.push_back(Apurivi());
        // The totals in whole cents, so no stray fraction shows as -0,00.
        const QString tilin = KielellePap(QStringLiteral("TILIN ")) + p.gResTilit;
        paivitys.push_back(Apurivi(tilin + KielellePap(QStringLiteral(" DEBET")), KaksDes(debet)));
        paivitys.push_back(Apurivi(tilin + KielellePap(QStringLiteral(" KREDIT")), KaksDes(kredit)));
        // Rounded once more because the difference of two cent amounts can bring a fraction back:
        // 0.3 - 0.1 gives 0.19999999999999998.
        paivitys.push_back(Apurivi(tilin + KielellePap(QStringLiteral(" SALDO")), KaksDes(KaksDes(debet) - KaksDes(kredit))));

        // Nothing is changed until the whole netting has succeeded.
        p.gResLaskut = std::move(avoimet);
        PoistaNollasaldoisetLaskut(p);
        p.gResPaivitys = std::move(paivitys);
        p.gResLista = QStringLiteral("päivitys");
    });
}

QStringList ReskontranPaivakirjat(Tietokanta& db, const QString& eka, const QString& vika)
{
    int ekaSarja = 0, vikaSarja = 0;
    for (const QString& taulu : PaivakirjaTaulut(db)) {
        if (!ekaSarja && PvkNayttonimi(taulu) == eka)
            ekaSarja = PvkSarjaNumero(taulu);
        if (!vikaSarja && PvkNayttonimi(taulu) == vika)
            vikaSarja = PvkSarjaNumero(taulu);
    }
    if (!ekaSarja)
        throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy.").arg(eka));
    QStringList taulut;
    // Serials without a table are skipped. When vikaSarja is 0 (not found) or below ekaSarja, the
    // body does not run and the list stays empty.
    for (int sarja = ekaSarja; vikaSarja && sarja <= vikaSarja; ++sarja) {
        const QString taulu = PaivakirjaSarjalla(db, sarja);
        if (!taulu.isEmpty())
            taulut << taulu;
    }
    return taulut;
}

bool LisaaUudetLaskut(Reskontrapaivitys& p, Tietokanta& db, const QString& eka, const QString& vika)
{
    return Suojaa(194, QString(), QStringLiteral("LisaaUudetLaskut"), [&] {
        const QStringList taulut = ReskontranPaivakirjat(db, eka, vika);
        // Without ranges the WHERE below would have no condition. The journals are looked up
        // first, so an unknown first journal is reported even then.
        if (p.gResTilivalit.empty())
            return;
        // One criterion for every range, the accounts bound as values.
        QStringList ehdot;
        QVariantList valit;
        for (const ResTilivali& v : p.gResTilivalit) {
            // A range of one account is an equality (the same comparison,
            // half the work per row).
            if (v.first == v.second) {
                ehdot << QStringLiteral("(Debet = ?) OR (Kredit = ?)");
                valit << v.first << v.first;
            } else {
                ehdot << QStringLiteral("(Debet BETWEEN ? AND ?) OR (Kredit BETWEEN ? AND ?)");
                valit << v.first << v.second << v.first << v.second;
            }
        }
        for (const QString& taulu : taulut) {
            // One query holds all the ranges, so a row that meets several of them is added once.
            // The conditions are joined by OR alone and need no outer brackets.
            Lukija l(db,
                     QStringLiteral("SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                    "Selite1, Selite2, Debet, Kredit, Summa FROM %1 WHERE %2 ORDER BY %3")
                         .arg(Lainaa(taulu), ehdot.join(QStringLiteral(" OR ")), Lainaa(kRivijarjestys)),
                     valit);
            while (l.Seuraava()) {
                ReskontraRivi r;
                r.Tositenumero = l.OnNull(0) ? std::optional<qint32>() : qint32(l.Kokonaisluku(0));
                // The order must follow the SELECT: column 0 is the voucher number, 1 to 8 are
                // these texts and 9 is the amount.
                QString* tekstit[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                                      &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
                for (int i = 0; i < 8; ++i)
                    *tekstit[i] = l.OnNull(i + 1) ? QLatin1String("") : l.Teksti(i + 1);
                // The same form as LueReskontratiedosto gives, so that file rows and journal rows
                // of one invoice get one key.
                r.Laskunnumero = r.Laskunnumero.trimmed().toLower();
                r.Summa = l.Luku(9);
                p.gResLaskut.push_back(std::move(r));
            }
        }
    });
}

bool PaivitaReskontra(Reskontrapaivitys& p, ReskontranNaytto& naytto, Tietokanta& db, const QString& tiedosto,
                      const QString& tilit, const QString& eka, const QString& vika, const QString& laji)
{
    // A return in the lambda leaves only the lambda, so the result is kept out here and stays
    // false on every early exit.
    bool tallennettu = false;
    Suojaa(202, QString(), QStringLiteral("PaivitaReskontra"), [&] {
        p.gResLaskut.clear();
        p.gResPaivitys.clear();
        if (!tiedosto.isEmpty() && !LueLaskutTiedostosta(p, tiedosto))
            return;  // reported; no list is built on a partial file
        p.gResTilit = tilit;
        p.gResTilivalit = LuoResTilivaliTaulukko(tilit);
        p.gResKeskeytys = false;
        auto nayta = [&](const char* lista) {
            // Set before the call, because the window chooses its rows by this name.
            p.gResLista = QString::fromUtf8(lista);
            if (!naytto.NaytaReskontra(p))
                p.gResKeskeytys = true;
            return !p.gResKeskeytys;
        };
        if (!p.gResLaskut.empty() && !nayta("alkava"))
            return;
        LisaaUudetLaskut(p, db, eka, vika);
        if (p.gResLaskut.empty()) {
            naytto.Ilmoitus(KielelleRuu(QStringLiteral("Ei tositteita, joissa ko. tili")));
            return;
        }
        if (!nayta("lisätty"))
            return;
        // Runs after the view of the added rows, so that changes the user makes there are netted
        // too.
        if (!PaivitaLaskutRuudulle(p))
            return;  // reported; a half-netted list is never saved
        if (!nayta("päivitys") || !nayta("päättävä"))
            return;
        const QString nimi = naytto.Tallennusnimi(ReskontranLajinTiedot(laji));
        if (nimi.isEmpty())
            return;
        tallennettu = KirjoitaLaskutTiedostoon(p, nimi);
    });
    return tallennettu;
}
