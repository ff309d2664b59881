#include "ledger/paakirjateksti.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/saldot.h"
#include "output/kohteet.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/rivitulostimet.h"

#include <algorithm>

namespace {

constexpr int kKentta = 15;   // one amount field of the listing
constexpr int kSummat = 75;   // the five amount fields

QString Tayta(const QString& s, int l) { return s.size() >= l ? s : s + QString(l - s.size(), QLatin1Char(' ')); }
QString TaytaTaiLeikkaa(const QString& s, int l) { return Tayta(s, l).left(l); }
QString Oikealle(const QString& s, int l) { return s.size() >= l ? s : QString(l - s.size(), QLatin1Char(' ')) + s; }

// Five texts in the amount fields, the first ending at L - 60.
QString Viisi(int l, const QStringList& t)
{
    QString r = Oikealle(t.value(0), l - 60);
    for (int i = 1; i < 5; ++i) r += Oikealle(t.value(i), kKentta);
    return r;
}

QString Rivin(const PvkRivi& r, int i) { return r[i].isNull() ? QString() : r[i].toString(); }

}  // namespace

int PaakirjanRivinPituus(const PvkSarakkeet& sarakkeet)
{
    return std::max(PvkRivinPituus(sarakkeet), kSummat);
}

void PaakirjanTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa)
{
    const int l = PaakirjanRivinPituus(sarakkeet);
    const int a = l - kSummat;
    // The journal is read once in its stored order and each row's text made
    // once, however many accounts list it; the accounts take references to
    // the texts: the row's position times two, plus one where the row's sign
    // under that account is "-".
    Tietokanta& db = istunto.db();
    const QStringList saldoSarakkeet =
        PaakirjanSaldoSarakkeet(db, istunto.PvkTaulu(), istunto.DebetKentta(), istunto.KreditKentta());
    std::vector<QString> rivitekstit;
    QHash<QString, std::vector<qint64>> tileittain;
    {
        QStringList kentat;
        for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
        Lukija r(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                         .arg(Lainaa(kRivijarjestys), kentat.join(QLatin1Char(',')), Lainaa(istunto.PvkTaulu())));
        PvkRivi rivi;
        while (r.Seuraava()) {
            for (int i = 0; i < kPvkKenttia; ++i) rivi[i] = r.Arvo(i + 1);
            const qint64 paikka = qint64(rivitekstit.size()) * 2;
            // A row wider than the line is cut so that its sign still shows.
            QString teksti = TulostaTositeriviRuudulle(sarakkeet, &rivi);
            if (teksti.size() + 1 > l) teksti.truncate(l - 1);
            rivitekstit.push_back(std::move(teksti));
            const QString debet = r.Teksti(1 + kDebet).trimmed();
            const QString kredit = r.Teksti(1 + kKredit).trimmed();
            const QString debetArvo = Rivin(rivi, kDebet).trimmed();
            if (!debet.isEmpty()) tileittain[debet].push_back(paikka + (debetArvo == debet ? 0 : 1));
            if (!kredit.isEmpty() && kredit != debet)
                tileittain[kredit].push_back(paikka + (debetArvo == kredit ? 0 : 1));
        }
    }
    const auto tilit = PaakirjanTilitRiveista(db, saldoSarakkeet, tileittain);
    const QString pvkNimi = PvkNayttonimi(istunto.PvkTaulu());
    const QString yritys = gYrityksenNimi + QStringLiteral(" - ") + pvkNimi;
    const QString tietokanta = QStringLiteral("Tietokanta = ") + istunto.Polku();
    const QString tyhja = leike ? QString() : QString(l, QLatin1Char(' '));
    auto pad = [&](const QString& s) { return leike ? s : Tayta(s, l); };

    const QStringList otsikko =
        leike ? QStringList{KielellePap(QStringLiteral("Pääkirja")), yritys, QString(), tietokanta, QString(),
                            QString(l, QLatin1Char('-')), QString(), QString()}
              : QStringList{pad(KielellePap(QStringLiteral("Pääkirja"))), tyhja, pad(yritys), tyhja, pad(tietokanta),
                            QString(l, QLatin1Char('-')), tyhja};
    for (const QString& s : otsikko)
        if (!lisaa(s)) return;

    const QStringList tiliOtsikot{KielellePap(QStringLiteral("Alkusaldo")), KielellePap(QStringLiteral("Kauden debet")),
                                  KielellePap(QStringLiteral("Kauden kredit")),
                                  KielellePap(QStringLiteral("Kauden saldo")), KielellePap(QStringLiteral("Loppusaldo"))};
    PaakirjanSummat summat;
    QString rivirivi;
    rivirivi.reserve(l);
    for (const PaakirjanTili& t : tilit) {
        if (!lisaa(pad(t.numero + QStringLiteral("  ") + t.nimi))) return;
        for (qint64 viite : t.rivit) {
            rivirivi.resize(0);
            rivirivi += rivitekstit[size_t(viite / 2)];
            rivirivi += (viite & 1) ? QLatin1Char('-') : QLatin1Char('+');
            rivirivi.resize(l, QLatin1Char(' '));
            if (!lisaa(rivirivi)) return;
        }
        const TilinSaldot& s = t.saldot;
        const QStringList luvut{SentitTekstina(s.alkusaldo), SentitTekstina(s.kuunDebet), SentitTekstina(s.kuunKredit),
                                SentitTekstina(s.kuunSaldo), SentitTekstina(s.loppusaldo)};
        const QStringList yhteenveto =
            leike ? QStringList{TaytaTaiLeikkaa(Viisi(l, tiliOtsikot), l), TaytaTaiLeikkaa(Viisi(l, luvut), l), QString(),
                                QString()}
                  : QStringList{tyhja, TaytaTaiLeikkaa(Viisi(l, tiliOtsikot), l), TaytaTaiLeikkaa(Viisi(l, luvut), l),
                                tyhja};
        for (const QString& r : yhteenveto)
            if (!lisaa(r)) return;
        summat.Lisaa(s);
    }

    const QString otsikot = Viisi(l, {KielellePap(QStringLiteral("ALKUSALDO")), KielellePap(QStringLiteral("KUUN DEBET")),
                                      KielellePap(QStringLiteral("KUUN KREDIT")),
                                      KielellePap(QStringLiteral("KUUN L-SALDO")),
                                      KielellePap(QStringLiteral("LOPPUSALDO"))});
    auto nimio = [&](const QString& s) { return Oikealle(s.left(a), a); };
    const QString debet = nimio(KielellePap(QStringLiteral("Debet yhteensä:"))) +
                          Oikealle(SentitTekstina(summat.alkuDebet), kKentta) +
                          Oikealle(SentitTekstina(summat.kuunDebet), kKentta) +
                          Oikealle(SentitTekstina(summat.saldoDebet), 2 * kKentta) +
                          Oikealle(SentitTekstina(summat.loppuDebet), kKentta);
    const QString kredit = nimio(KielellePap(QStringLiteral("Kredit yhteensä:"))) +
                           Oikealle(SentitTekstina(-summat.alkuKredit), kKentta) +
                           Oikealle(SentitTekstina(-summat.kuunKredit), 2 * kKentta) +
                           Oikealle(SentitTekstina(-summat.saldoKredit), kKentta) +
                           Oikealle(SentitTekstina(-summat.loppuKredit), kKentta);
    const QStringList loppu = leike ? QStringList{QString(), otsikot, debet, kredit}
                                    : QStringList{tyhja, TaytaTaiLeikkaa(otsikot, l), pad(debet), pad(kredit)};
    for (const QString& r : loppu)
        if (!lisaa(r)) return;
}

bool TulostaPaakirjaLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, const QString& polku)
{
    return Suojaa(44, QString(), QStringLiteral("TulostaPaakirjaLevylle"), [&] {
        Tekstikirjoittaja tiedosto(polku);
        PaakirjanTekstirivit(istunto, sarakkeet, false, [&](const QString& r) {
            tiedosto.Rivi(r);
            return true;
        });
        tiedosto.Valmis();
    });
}

bool TulostaPaakirjaRuudulle(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet)
{
    bool ok = false;
    Suojaa(51, QString(), QStringLiteral("TulostaPaakirjaRuudulle"), [&] {
        ok = se_RuudulleTiedostona(
            [&](const QString& polku) { return TulostaPaakirjaLevylle(istunto, sarakkeet, polku); });
    });
    return ok;
}

bool TulostaPaakirjaLeikeTasa(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet)
{
    bool ok = false;
    Suojaa(43, QString(), QStringLiteral("TulostaPaakirjaLeikeTasa"), [&] {
        Leikerakentaja leike;
        PaakirjanTekstirivit(istunto, sarakkeet, true, [&](const QString& r) { return leike.Lisaa(r); });
        ok = leike.Leikepoydalle();
    });
    return ok;
}
