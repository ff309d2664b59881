#include "ledger/paakirjateksti.h"
#include "ledger/pakatuttilirivit.h"
#include "journal/pvkpaloittain.h"
#include "ledger/tiliavain.h"
#include "ledger/tilinrivihaku.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/saldot.h"
#include "output/kohteet.h"
#include "output/muuttuikesken.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/system/muisti.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/rivitulostimet.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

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

}  // namespace

int PaakirjanRivinPituus(const PvkSarakkeet& sarakkeet)
{
    return std::max(PvkRivinPituus(sarakkeet), kSummat);
}

PaakirjanLahde PaakirjanLahdeIstunnosta(Kirjanpitoistunto& istunto)
{
    return {istunto.PvkTaulu(), istunto.DebetKentta(), istunto.KreditKentta(), istunto.Polku()};
}

void PaakirjanTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa)
{
    PaakirjanTekstirivit(istunto.db(), PaakirjanLahdeIstunnosta(istunto), sarakkeet, leike, lisaa);
}

void PaakirjanTekstirivit(Tietokanta& db, const PaakirjanLahde& lahde, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa, qint64 indekseilla, bool omaYhteys,
                          const std::function<bool(QByteArrayView)>& tavut)
{
    const int l = PaakirjanRivinPituus(sarakkeet);
    const int a = l - kSummat;
    // The file as the listing begins: a commit that reaches it before the
    // last row is read is told at the end.
    const TulosteenLahtotila lahtotila(db);
    const QStringList saldoSarakkeet = PaakirjanSaldoSarakkeet(db, lahde.taulu, lahde.debet, lahde.kredit);
    // Every account of the chart: one without earlier balances is listed
    // when its month's rows give a figure, found from the rows themselves
    // (the month's columns may not have been brought up to date yet).
    std::vector<PaakirjanTili> tilit = PaakirjanKaikkiTilit(db, saldoSarakkeet);
    qint64 kirjoitettu = 0;
    const auto kirjoita = [&](const QString& s) {
        ++kirjoitettu;
        return lisaa(s);
    };
    std::function<bool(QByteArrayView)> kirjoitaTavut;
    if (tavut)
        kirjoitaTavut = [&](QByteArrayView r) {
            ++kirjoitettu;
            return tavut(r);
        };
    const QString pvkNimi = PvkNayttonimi(lahde.taulu);
    const QString yritys = lahde.yritys + QStringLiteral(" - ") + pvkNimi;
    const QString tietokanta = QStringLiteral("Tietokanta = ") + lahde.polku;
    const QString tyhja = leike ? QString() : QString(l, QLatin1Char(' '));
    auto pad = [&](const QString& s) { return leike ? s : Tayta(s, l); };

    const QStringList otsikko =
        leike ? QStringList{KielellePap(QStringLiteral("Pääkirja")), yritys, QString(), tietokanta, QString(),
                            QString(l, QLatin1Char('-')), QString(), QString()}
              : QStringList{pad(KielellePap(QStringLiteral("Pääkirja"))), tyhja, pad(yritys), tyhja, pad(tietokanta),
                            QString(l, QLatin1Char('-')), tyhja};
    for (const QString& s : otsikko)
        if (!kirjoita(s)) return;

    const QStringList tiliOtsikot{KielellePap(QStringLiteral("Alkusaldo")), KielellePap(QStringLiteral("Kauden debet")),
                                  KielellePap(QStringLiteral("Kauden kredit")),
                                  KielellePap(QStringLiteral("Kauden saldo")), KielellePap(QStringLiteral("Loppusaldo"))};
    PaakirjanSummat summat;
    // The month's debit and credit of each account are those of the rows
    // listed under it, summed as they are written (the opening balance comes
    // from the columns of the months before). The rows are read in several
    // reads while other workstations may save: totals taken from the month's
    // columns could then disagree with the rows above them.
    struct RivienSumma {
        qint64 debet = 0, kredit = 0;
    };
    std::vector<RivienSumma> rivienSummat(tilit.size());
    const auto lisaaSummaan = [](RivienSumma& s, const Lukija& r, bool debetPuoli, bool kreditPuoli) {
        const qint64 sentit = SentitKaksDes(SoluEuroina(r, 1 + kSumma));
        if (debetPuoli) s.debet += sentit;
        if (kreditPuoli) s.kredit += sentit;
    };
    // A row found by an account's index: a row with the account on both
    // sides comes once and counts on both.
    std::string varaS1, varaS2;
    const auto summaaHaettu = [&](RivienSumma& s, const Lukija& r, bool debetPuoli, std::string_view avain) {
        const bool molemmat = TiliAvain(r.Utf8(1 + kDebet), varaS1) == avain &&
                              TiliAvain(r.Utf8(1 + kKredit), varaS2) == avain;
        lisaaSummaan(s, r, debetPuoli || molemmat, !debetPuoli || molemmat);
    };
    const auto tilinOtsikko = [&](const PaakirjanTili& t) { return kirjoita(pad(t.numero + QStringLiteral("  ") + t.nimi)); };
    const auto tilinLuvut = [&](size_t i) {
        TilinSaldot s = tilit[i].saldot;
        AsetaKuunLuvut(s, rivienSummat[i].debet, rivienSummat[i].kredit);
        const QStringList luvut{SentitRyhmiteltyna(s.alkusaldo), SentitRyhmiteltyna(s.kuunDebet), SentitRyhmiteltyna(s.kuunKredit),
                                SentitRyhmiteltyna(s.kuunSaldo), SentitRyhmiteltyna(s.loppusaldo)};
        const QStringList yhteenveto =
            leike ? QStringList{TaytaTaiLeikkaa(Viisi(l, tiliOtsikot), l), TaytaTaiLeikkaa(Viisi(l, luvut), l), QString(),
                                QString()}
                  : QStringList{tyhja, TaytaTaiLeikkaa(Viisi(l, tiliOtsikot), l), TaytaTaiLeikkaa(Viisi(l, luvut), l),
                                tyhja};
        for (const QString& r : yhteenveto)
            if (!kirjoita(r)) return false;
        summat.Lisaa(s);
        return true;
    };

    // A row's text is made once, however many accounts list it: the columns
    // (read in place where they can be), then under each account its sign,
    // "+" where the row's debit is the account. A stored text is the debit
    // itself; any other value is compared as the text it shows (its type
    // asked before its text is read).
    QString rivi;  // the row being made, one buffer for all
    const TasaAsettelu asettelu = PvkTasaAsettelu(sarakkeet);
    std::string varaA;
    const auto teeRivi = [&](const Lukija& r) {
        rivi.resize(0);
        if (!LisaaTositeriviRuudulle(rivi, sarakkeet, asettelu, r, 1)) rivi.resize(0);
    };
    const auto debetTekstina = [&](const Lukija& r) {
        const Lukija::Laji debetLaji = r.Tyyppi(1 + kDebet);
        const bool tekstina = debetLaji == Lukija::Laji::Null || debetLaji == Lukija::Laji::Teksti;
        if (!tekstina) varaA = r.Arvo(1 + kDebet).toString().trimmed().toStdString();
        return tekstina;
    };
    const auto rivinTeksti = [&](const Lukija& r) {
        teeRivi(r);
        return debetTekstina(r);
    };
    const auto miinus = [&](bool tekstina, std::string_view tili, bool debetPuoli) {
        return !(tekstina ? debetPuoli : varaA == tili);
    };
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    const QString valinta = Lainaa(kRivijarjestys) + QLatin1Char(',') + kentat.join(QLatin1Char(','));
    // Each account's rows packed one after another in blocks of their own;
    // a row of a hundred characters takes some forty bytes under each of its
    // accounts, within the store's memory budget.
    PakatutTilirivit tilienRivit(l, QFileInfo(db.Polku()).absolutePath());
    // A row kept: packed straight from its stored bytes where it is plain,
    // else from its text.
    const qsizetype pakattuPituus = std::min<qsizetype>(asettelu.pituus - (sarakkeet[kSumma].nakyvissa ? 1 : 0),
                                                        tilienRivit.TekstinLeveys());
    const auto pakattuRivi = [&](const Lukija& r) {
        std::string& k = tilienRivit.UusiPakattu();
        if (PakkaaTositerivi(k, sarakkeet, asettelu, r, 1, pakattuPituus)) return std::string_view(k);
        teeRivi(r);
        return tilienRivit.Pakkaa(rivi);
    };

    // The first page from the indexes: the first accounts' rows read by
    // account, until the page is full; the account the page ends in is
    // continued below from its next row. The rows written here are not
    // kept below: under each account written, the order key up to which
    // its rows are written.
    constexpr qint64 kEiMitaan = std::numeric_limits<qint64>::min();
    std::unordered_map<std::string, qint64, TiliAvaimenTiiviste, std::equal_to<>> kirjoitetutAsti;
    size_t seuraava = 0;     // the first account not written whole
    bool aloitettu = false;  // its name and rows up to kirjoitetutAsti written
    if (kirjoitettu < indekseilla && TilinRivihaku::Kaytettavissa(db, lahde.taulu)) {
        TilinRivihaku haku(db, lahde.taulu, valinta, 1 + kDebet, 1 + kKredit, 0);
        QSet<QString> annetut;  // a number listed twice has its rows under the first
        bool seis = false;
        for (; seuraava < tilit.size() && kirjoitettu < indekseilla; ++seuraava) {
            const PaakirjanTili& t = tilit[seuraava];
            const QString numero = t.numero.trimmed();
            const bool rivit = !numero.isEmpty() && !annetut.contains(numero);
            if (rivit && !haku.Suorat(numero)) break;
            const std::string avain = numero.toStdString();
            if (!t.aiempiaSaldoja) {
                RivienSumma koe;
                if (rivit)
                    haku.Kay(numero, kEiMitaan, true, [&](const Lukija& r, bool debetPuoli) {
                        summaaHaettu(koe, r, debetPuoli, avain);
                        return true;
                    });
                if (!PaakirjanTiliListataan(t, koe.debet, koe.kredit)) {
                    // Not listed: neither are its rows below.
                    if (rivit) {
                        annetut.insert(numero);
                        kirjoitetutAsti[avain] = std::numeric_limits<qint64>::max();
                    }
                    continue;
                }
            }
            if (!tilinOtsikko(t)) return;
            if (rivit) {
                annetut.insert(numero);
                qint64 asti = kEiMitaan;
                const bool kokonaan = haku.Kay(numero, kEiMitaan, true, [&](const Lukija& r, bool debetPuoli) {
                    if (kirjoitettu >= indekseilla) return false;
                    const bool tekstina = rivinTeksti(r);
                    asti = r.Kokonaisluku(0);
                    if (!kirjoita(tilienRivit.Rivi(rivi, miinus(tekstina, avain, debetPuoli)))) {
                        seis = true;
                        return false;
                    }
                    summaaHaettu(rivienSummat[seuraava], r, debetPuoli, avain);
                    return true;
                });
                if (seis) return;
                kirjoitetutAsti[avain] = kokonaan ? std::numeric_limits<qint64>::max() : asti;
                if (!kokonaan) {
                    aloitettu = true;
                    break;
                }
            }
            if (!tilinLuvut(seuraava)) return;
        }
    }

    // The rest: the journal read once in its stored order (in slices, each
    // a short read of its own), each row kept under its listed accounts,
    // packed, in the account's group of rows, so the listing reads each
    // account's rows one after another rather than from all over the
    // journal. Every account of the chart has a group (a number listed
    // twice in the chart one, for the first); a row's side naming no
    // account of the chart is passed.
    constexpr size_t kEi = std::numeric_limits<size_t>::max();
    TilienRyhmat ryhmanPaikka;
    std::vector<std::string> ryhmienAvaimet;
    std::vector<qint64> ryhmanAlku;  // each group's rows after this order key
    std::vector<size_t> ryhmanTili;  // the account (in tilit) each group's rows are listed under
    for (size_t i = 0; i < tilit.size(); ++i) {
        std::string avain = tilit[i].numero.trimmed().toStdString();
        if (avain.empty() || ryhmanPaikka.Etsi(avain)) continue;
        ryhmanTili.push_back(i);
        const auto k = kirjoitetutAsti.find(avain);
        ryhmanAlku.push_back(k == kirjoitetutAsti.end() ? kEiMitaan : k->second);
        ryhmanPaikka.Lisaa(avain, tilienRivit.UusiRyhma());
        ryhmienAvaimet.push_back(std::move(avain));
    }
    const auto ryhma = [&](std::string_view avain) {
        const size_t* p = ryhmanPaikka.Etsi(avain);
        return p ? *p : kEi;
    };
    {
        PvkPaloittain palat(db, valinta, lahde.taulu, omaYhteys);
        std::string varaD, varaK;
        while (palat.Seuraava()) {
            const Lukija& r = palat.Rivi();
            const qint64 jarjestys = r.Kokonaisluku(0);
            const std::string_view debet = TiliAvain(r.Utf8(1 + kDebet), varaD);
            const std::string_view kredit = TiliAvain(r.Utf8(1 + kKredit), varaK);
            size_t d = debet.empty() ? kEi : ryhma(debet);
            size_t k = kredit.empty() || kredit == debet ? kEi : ryhma(kredit);
            if (d != kEi && jarjestys <= ryhmanAlku[d]) d = kEi;
            if (k != kEi && jarjestys <= ryhmanAlku[k]) k = kEi;
            if (d == kEi && k == kEi) continue;
            const std::string_view t = pakattuRivi(r);
            const bool tekstina = debetTekstina(r);
            if (d != kEi) {
                tilienRivit.Lisaa(d, t, miinus(tekstina, debet, true));
                lisaaSummaan(rivienSummat[ryhmanTili[d]], r, true, kredit == debet);
            }
            if (k != kEi) {
                tilienRivit.Lisaa(k, t, miinus(tekstina, kredit, false));
                lisaaSummaan(rivienSummat[ryhmanTili[k]], r, false, true);
            }
        }
    }
    QHash<QString, size_t> ryhmat;
    ryhmat.reserve(qsizetype(ryhmienAvaimet.size()));
    for (size_t i = 0; i < ryhmienAvaimet.size(); ++i)
        ryhmat.insert(QString::fromUtf8(ryhmienAvaimet[i].data(), qsizetype(ryhmienAvaimet[i].size())), i);
    LiitaPaakirjanRyhmat(tilit, ryhmat);

    for (size_t i = seuraava; i < tilit.size(); ++i) {
        const PaakirjanTili& t = tilit[i];
        const bool jatkuu = aloitettu && i == seuraava;  // listed on the first page
        if (!jatkuu && !PaakirjanTiliListataan(t, rivienSummat[i].debet, rivienSummat[i].kredit)) continue;
        if (!jatkuu && !tilinOtsikko(t)) return;
        if (t.ryhma && !tilienRivit.Pura(*t.ryhma, kirjoita, kirjoitaTavut)) return;
        if (!tilinLuvut(i)) return;
    }

    const QString otsikot = Viisi(l, {KielellePap(QStringLiteral("ALKUSALDO")), KielellePap(QStringLiteral("KUUN DEBET")),
                                      KielellePap(QStringLiteral("KUUN KREDIT")),
                                      KielellePap(QStringLiteral("KUUN L-SALDO")),
                                      KielellePap(QStringLiteral("LOPPUSALDO"))});
    auto nimio = [&](const QString& s) { return Oikealle(s.left(a), a); };
    const QString debet = nimio(KielellePap(QStringLiteral("Debet yhteensä:"))) +
                          Oikealle(SentitRyhmiteltyna(summat.alkuDebet), kKentta) +
                          Oikealle(SentitRyhmiteltyna(summat.kuunDebet), kKentta) +
                          Oikealle(SentitRyhmiteltyna(summat.saldoDebet), 2 * kKentta) +
                          Oikealle(SentitRyhmiteltyna(summat.loppuDebet), kKentta);
    const QString kredit = nimio(KielellePap(QStringLiteral("Kredit yhteensä:"))) +
                           Oikealle(SentitRyhmiteltyna(-summat.alkuKredit), kKentta) +
                           Oikealle(SentitRyhmiteltyna(-summat.kuunKredit), 2 * kKentta) +
                           Oikealle(SentitRyhmiteltyna(-summat.saldoKredit), kKentta) +
                           Oikealle(SentitRyhmiteltyna(-summat.loppuKredit), kKentta);
    QStringList loppu = leike ? QStringList{QString(), otsikot, debet, kredit}
                              : QStringList{tyhja, TaytaTaiLeikkaa(otsikot, l), pad(debet), pad(kredit)};
    if (lahtotila.Muuttunut()) loppu << (leike ? QString() : tyhja) << pad(MuuttuiKeskenTeksti());
    for (const QString& r : loppu)
        if (!kirjoita(r)) return;
}

RuudunTavukirjoittaja PaakirjaTasaKirjoittaja(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet)
{
    const PaakirjanLahde lahde = PaakirjanLahdeIstunnosta(istunto);
    return [lahde, sarakkeet](Tietokanta& db, const Ruuturivi& lisaa, const Ruututavut& tavut) {
        PaakirjanTekstirivit(db, lahde, sarakkeet, false, lisaa, Ruutuajo::kEnsimmainenSivu, true, tavut);
        return true;
    };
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
        ok = se_RuudulleTaustalla(istunto.db().Polku(), PaakirjaTasaKirjoittaja(istunto, sarakkeet),
                                  {44, QString(), QStringLiteral("TulostaPaakirjaLevylle")});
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
