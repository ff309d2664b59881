/*
 * Reads a TITO account statement line by line into packed journal rows. A T00 or T03 record
 * settles which account follows and whether it is taken, T10 records make rows, T11 records add to
 * the latest row, T40 gives a balance text and T50 the bank-side totals. The last row stays aside
 * in Kesken until another one starts, since later records may still change it, and is then packed.
 * Voucher numbers travel as rules (Nro) tied to an earlier row or the starting number. An error
 * returns at once without the rows read so far.
 */
#include "imports/tito.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/merkistot.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/db/valmislause.h"
#include "platform/system/koodisivu.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kTitoRivi = 188;

bool numeroita(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// yymmdd as "d.m.yyyy"; a year above "80" is 19yy, others 20yy. None when
// the text is not a date.
std::optional<QString> paivays(const QString& yymmdd)
{
    if (yymmdd.size() != 6 || !numeroita(yymmdd)) return std::nullopt;
    const QString yy = yymmdd.left(2);
    const int vuosi = (yy > QStringLiteral("80") ? 1900 : 2000) + yy.toInt();
    const QDate d(vuosi, yymmdd.mid(2, 2).toInt(), yymmdd.mid(4, 2).toInt());
    if (!d.isValid()) return std::nullopt;
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

// A line as the reader takes it: decoded, and everything before its first
// "T" dropped. A UTF-8 file is read as UTF-8 whatever the option says; the
// DOS option then only fixes the line at 188 characters.
QString purettu(QByteArray b, bool dos, const TunnistettuKoodaus& koodaus)
{
    QString s;
    if (koodaus.utf8) {
        s = QString::fromUtf8(b);
        s = dos ? s.left(kTitoRivi).leftJustified(kTitoRivi, QLatin1Char(' ')) : fe_Skandit7bitista(s);
    } else if (dos) {
        b = b.left(kTitoRivi).leftJustified(kTitoRivi, ' ');
        s = PuraKoodisivulta(b, Koodisivu::Dos850);
    } else {
        s = fe_Skandit7bitista(PuraKoodisivulta(b, Koodisivu::Windows1252));
    }
    const qsizetype t = s.indexOf(QLatin1Char('T'));
    return t > 0 ? s.mid(t) : s;
}

// A voucher number as the reader knows it: a fixed number, the number of
// an earlier row of the batch + lisa, or (in an empty journal, before any
// row) the untyped numbering's next + lisa.
struct Nro {
    enum Pohja { Kiintea, Rivi, Alku } pohja = Kiintea;
    qsizetype rivi = -1;
    qint64 lisa = 0;
    // Keeps the base and moves only the offset: row 3's number + 0 becomes row 3's number + 1,
    // with the number itself still unknown.
    Nro plus(qint64 k) const { return {pohja, rivi, lisa + k}; }
};

}  // namespace

// Compares in the form fe_konetili gives, not as typed. Entries with an empty account match
// nothing; they are free places, which LueTito fills first.
bool OnkoTitoPankkitili(const std::vector<TitoPankkitili>& tilit, const QString& konetili)
{
    for (const TitoPankkitili& p : tilit) {
        if (p.pankkitili.isEmpty()) continue;
        QString tili = p.pankkitili;
        if (fe_konetili(tili) == konetili) return true;
    }
    return false;
}

QString TitoSeliteKentta(const std::vector<TitoSelite>& selitteet, const QString& koodi, const QString& kentta)
{
    for (const TitoSelite& s : selitteet) {
        if (s.koodi.isEmpty() || s.koodi != koodi) continue;
        if (kentta == QStringLiteral("selite1")) return s.selite1;
        if (kentta == QStringLiteral("selite2")) return s.selite2;
        if (kentta == QStringLiteral("laji")) return s.laji;
        if (kentta == QStringLiteral("tili")) return s.tili;
        return QString();
    }
    return QString();
}

int TitoEnsimmainenKuukausi(const QByteArray& tavut)
{
    return TitoEnsimmainenKuukausi(TavujenRivit(tavut, TunnistaKoodaus(tavut).merkki));
}

int TitoEnsimmainenKuukausi(const Tavurivit& rivit)
{
    std::string_view b;
    while (rivit(b)) {
        // The raw line is compared, so one with anything before its T10 is passed over here. The
        // first T10 found settles the answer: a month outside 1 to 12 gives 0 without looking
        // further.
        if (b.substr(0, 3) != "T10") continue;
        const std::string_view m = b.size() > 32 ? b.substr(32, 2) : std::string_view();
        const int kk = QByteArray(m.data(), qsizetype(m.size())).toInt();
        return kk >= 1 && kk <= 12 ? kk : 0;
    }
    return 0;
}

namespace {

// A line as the reader takes it (see `purettu`), its characters read by
// position: a line of ASCII from its bytes (the 7-bit Nordic letters turned
// only where a text is taken), any other from its decoded text.
class TitoRivi {
public:
    TitoRivi(bool dos, const TunnistettuKoodaus& koodaus) : dos_(dos), koodaus_(koodaus) {}
    // For an ASCII line tavut_ points into the caller's bytes or into tayte_, so fields can be
    // read only until the next call and while the caller's line stays in place.
    void Aseta(std::string_view tavut)
    {
        ascii_ = AsciiTavut(tavut);
        if (ascii_ && dos_) {
            // Fixed at 188 characters, blanks after a short line.
            tayte_.assign(tavut.substr(0, kTitoRivi));
            tayte_.resize(kTitoRivi, ' ');
            tavut = tayte_;
        }
        if (!ascii_) {
            teksti_ = purettu(QByteArray(tavut.data(), qsizetype(tavut.size())), dos_, koodaus_);
            return;
        }
        const size_t t = tavut.find('T');
        tavut_ = t != std::string_view::npos && t > 0 ? tavut.substr(t) : tavut;
    }
    // Characters a..b (1-based, inclusive; shorter past the end) as they
    // stand: the bytes of an ASCII line, else UTF-8 (valid until the eighth
    // next call). For comparing with codes and reading digits.
    std::string_view Kentta(int a, int b)
    {
        if (ascii_) {
            // The start is tested because substr throws past the end; the length may run over, as
            // substr then stops at the end.
            if (size_t(a - 1) >= tavut_.size()) return {};
            return tavut_.substr(size_t(a - 1), size_t(b - a + 1));
        }
        std::string& v = vara();
        TekstinUtf8(teksti_.mid(a - 1, b - a + 1), v);
        return v;
    }
    QString Teksti(int a, int b)
    {
        if (!ascii_) return teksti_.mid(a - 1, b - a + 1);
        return tekstiksi(Kentta(a, b));
    }
    // The characters trimmed, as the text's UTF-8 (valid until the eighth next call).
    std::string_view Trimmattu(int a, int b)
    {
        std::string& v = vara();
        if (!ascii_) {
            TekstinUtf8(teksti_.mid(a - 1, b - a + 1).trimmed(), v);
            return v;
        }
        std::string_view t = Kentta(a, b);
        const auto tyhja = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!t.empty() && tyhja(t.front())) t.remove_prefix(1);
        while (!t.empty() && tyhja(t.back())) t.remove_suffix(1);
        // Turned after the field has been cut out, as a letter such as { becomes two bytes and
        // would shift the byte positions.
        utf8(t, v);
        return v;
    }
    // Bytes of an ASCII line as the text has them, as UTF-8 into `v`.
    void utf8(std::string_view t, std::string& v) const
    {
        v.clear();
        for (const char c : t) {
            if (!skandit()) {
                v += c;
                continue;
            }
            switch (c) {
            case '{': v += "ä"; break;
            case '}': v += "å"; break;
            case '|': v += "ö"; break;
            case '[': v += "Ä"; break;
            case ']': v += "Å"; break;
            case '\\': v += "Ö"; break;
            default: v += c; break;
            }
        }
    }

private:
    // The 7-bit Nordic letters are read as letters unless the line is fixed at 188 characters.
    bool skandit() const { return !dos_; }
    QString tekstiksi(std::string_view t) const
    {
        std::string v;
        utf8(t, v);
        return QString::fromUtf8(v.data(), qsizetype(v.size()));
    }
    // Eight buffers in turn, so that several fields can be held at once; the eighth call after a
    // view was given overwrites it. Copy the field into a std::string when it is needed for
    // longer.
    std::string& vara() { return varat_[seuraava_++ % varat_.size()]; }
    bool dos_;
    TunnistettuKoodaus koodaus_;
    bool ascii_ = true;
    std::string_view tavut_;
    std::string tayte_;
    QString teksti_;
    std::array<std::string, 8> varat_;
    size_t seuraava_ = 0;
};

bool numeroitaUtf8(std::string_view s)
{
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// yymmdd as "d.m.yyyy" into `kohde`, as `paivays` gives it; false when the
// text is not a date.
bool paivaysUtf8(std::string_view yymmdd, std::string& kohde)
{
    if (yymmdd.size() != 6 || !numeroitaUtf8(yymmdd)) return false;
    const auto kaksi = [&](size_t i) { return (yymmdd[i] - '0') * 10 + (yymmdd[i + 1] - '0'); };
    const int yy = kaksi(0);
    const int vuosi = (yy > 80 ? 1900 : 2000) + yy;
    const QDate d(vuosi, kaksi(2), kaksi(4));
    // QDate refuses days that don't exist: 240229 gives 29.2.2024, while 230229 gives false and
    // leaves kohde as it was.
    if (!d.isValid()) return false;
    char t[24];
    const int n = std::snprintf(t, sizeof t, "%d.%d.%d", d.day(), d.month(), d.year());
    kohde.assign(t, size_t(n));
    return true;
}

// `s` trimmed and cut to `koko` characters (no cut at 0), trimmed again: leikkaa of UTF-8.
void leikkaaUtf8(std::string_view s, int koko, std::string& kohde)
{
    const auto tyhja = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto reunat = [&](std::string_view t) {
        while (!t.empty() && tyhja(t.front())) t.remove_prefix(1);
        while (!t.empty() && tyhja(t.back())) t.remove_suffix(1);
        return t;
    };
    if (!AsciiTavut(s)) {
        // Blanks beyond ASCII trimmed as the text's are.
        const QString t = QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed();
        TekstinUtf8(koko > 0 ? t.left(koko).trimmed() : t, kohde);
        return;
    }
    s = reunat(s);
    // Trimmed once more after the cut, so a cut behind a blank leaves none: "Vuokra 05" at 7 is
    // "Vuokra " and ends as "Vuokra".
    if (koko > 0) {
        size_t i = 0;
        for (int n = 0; i < s.size() && n < koko; ++n) {
            const auto c = static_cast<unsigned char>(s[i]);
            i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        }
        s = reunat(s.substr(0, std::min(i, s.size())));
    }
    kohde.assign(s);
}

// The last row read, kept aside until the next one starts (an additional
// information record or an itemisation row may still change it).
struct Kesken {
    // While this is false, rivi may still hold the fields of the row packed last; uusiRivi clears
    // them before the builder is used again.
    bool on = false;
    qint64 lahdeRivi = 0;
    RivinNumerointi numerointi;
    std::unique_ptr<RivinRakentaja> rivi = std::make_unique<RivinRakentaja>();
};

}  // namespace

TitoTulos LueTito(const QByteArray& tavut, const QString& polku, const TitoValinnat& v, const TitoLahto& lahto,
                  const std::vector<TitoPankkitili>& pankit, const std::vector<TitoSelite>& selitteet,
                  const TitoKysyja& kysy, int* vaihe)
{
    const TunnistettuKoodaus koodaus = TunnistaKoodaus(tavut);
    return LueTito(TavujenRivit(tavut, koodaus.merkki), koodaus, polku, v, lahto, pankit, selitteet, kysy, vaihe);
}

TitoTulos LueTito(const Tavurivit& tiedosto, const TunnistettuKoodaus& koodaus, const QString& polku,
                  const TitoValinnat& v, const TitoLahto& lahto, const std::vector<TitoPankkitili>& pankit,
                  const std::vector<TitoSelite>& selitteet, const TitoKysyja& kysy, int* vaihe)
{
    int ohi = 0;
    // Keeps the step reached, from 10 on, in the caller's variable when one is given, so the place
    // is still there after an error return.
    int& paikka = vaihe ? *vaihe : ohi;
    using N = TitoValinnat::Numerointi;
    using P = TitoValinnat::Pankkitili;
    using T = TitoValinnat::Tuntematon;
    TitoLuku tulos;
    Tuontiera& era = tulos.era;
    era.lahde = QStringLiteral("TITO");
    era.polku = polku;
    era.syy = QStringLiteral("tito");
    tulos.pankit = pankit;
    std::vector<TitoPankkitili> istunnonTilit;  // typed for a full table: this import only

    const QString tahdet = QStringLiteral("****");
    // A batch without a known number starts at -1, because numbering per transaction or statement
    // adds 1 before the first use: the offset becomes 0, the numbering's next itself. A known 12
    // likewise becomes 13.
    Nro nykyinen = lahto.tositenumero ? Nro{Nro::Kiintea, -1, *lahto.tositenumero} : Nro{Nro::Alku, -1, -1};
    qsizetype alkuRivi = -1;  // the row that resolved the Alku base, and its lisa
    qint64 alkuLisa = 0;
    QString laji = lahto.laji, edellinenLaji;

    // The rows: packed, and the last one aside.
    Kesken kesken;
    // Counts the row aside as well, so riveja() - 1 is the index that row will have once packed.
    const auto riveja = [&] { return qsizetype(era.pakatut.size()) + (kesken.on ? 1 : 0); };
    const auto pakkaaKesken = [&] {
        if (!kesken.on) return;
        era.pakatut.LisaaArvot(kesken.rivi->Arvot(), kesken.lahdeRivi, &kesken.numerointi);
        kesken.on = false;
    };
    // A new row aside, its fields missing and its own number.
    const auto uusiRivi = [&](qint64 lahde) -> RivinRakentaja& {
        // The waiting row is packed first, since the one builder is cleared and used again for the
        // new row.
        pakkaaKesken();
        kesken.on = true;
        kesken.lahdeRivi = lahde;
        kesken.numerointi = RivinNumerointi{};
        kesken.rivi->Tyhjenna();
        return *kesken.rivi;
    };

    // Gives the row aside its number, so uusiRivi must have started that row before the call.
    auto numeroi = [&](const Nro& n) {
        RivinNumerointi& t = kesken.numerointi;
        switch (n.pohja) {
        case Nro::Kiintea:
            t.saanto = NumeroSaanto::Kiintea;
            kesken.rivi->Kokonaisluku(kTositenumero, n.lisa);
            break;
        case Nro::Rivi:
            t.saanto = NumeroSaanto::RiviPlus;
            t.rivista = n.rivi;
            t.k = long(n.lisa);
            break;
        case Nro::Alku:
            // The first row on this base is numbered from the journal and becomes the anchor;
            // later ones count from it. With the anchor at offset 0, offset 2 becomes that row's
            // number + 2.
            if (alkuRivi >= 0) {
                t.saanto = NumeroSaanto::RiviPlus;
                t.rivista = alkuRivi;
                t.k = long(n.lisa - alkuLisa);
            } else {
                t.saanto = NumeroSaanto::Lajille;
                t.laji = QString();
                t.k = long(n.lisa);
                alkuRivi = riveja() - 1;
                alkuLisa = n.lisa;
            }
            break;
        }
    };
    // The number TosnoLajille gives the type at the end of the rows so far.
    auto lajille = [&](const QString& l) {
        kesken.numerointi.saanto = NumeroSaanto::Lajille;
        kesken.numerointi.laji = l;
        kesken.numerointi.k = 0;
    };

    // uusiNumero: a transaction has been taken since the last statement number was given.
    // vikaTapahtuma: the last T10 taken was a transaction, not an itemisation. vikaT10Otettu: the
    // last T10 of an accepted statement was taken, so its T11 records count. muunna: the statement
    // and the period are in different currencies.
    bool hyvaksytty = false, uusiNumero = true, vikaTapahtuma = false, vikaT10Otettu = false, muunna = false;
    QString pankki, selvatili, ibanTeksti, saldo;
    std::string vikaPaiva;
    std::string pankkiUtf8;
    qint64 panot = 0, otot = 0;
    bool saldoOdottaa = false;

    // Amounts stay whole cents unless converted. In a euro period another currency is divided by
    // the factor, otherwise euros are multiplied: with a factor of 2, 1000 cents become 5.00 or
    // 20.00.
    auto sentit = [&](RivinRakentaja& r, qint64 s) {
        if (!muunna) {
            r.Sentit(kSumma, s);
            return;
        }
        double x = double(s) / 100.0;
        x = v.euroKausi ? x / v.euroKerroin : x * v.euroKerroin;
        r.Luku(kSumma, KaksDes(x));
    };

    // The transaction codes' rules with their texts as the rows take them.
    struct Saanto {
        // Trimmed and cut once here, not for each record. selite points into the caller's
        // selitteet, which has to stay in place during the reading.
        std::string koodi, selite1, selite2, tili;
        bool oma1, oma2;  // the rule gives the text (else the record's own)
        const TitoSelite* selite;
    };
    std::vector<Saanto> saannot;
    for (const TitoSelite& e : selitteet) {
        if (e.koodi.isEmpty()) continue;
        Saanto s;
        s.selite = &e;
        s.oma1 = !e.selite1.isEmpty();
        s.oma2 = !e.selite2.isEmpty();
        TekstinUtf8(e.koodi, s.koodi);
        std::string t;
        TekstinUtf8(e.selite1, t);
        leikkaaUtf8(t, v.selite1Koko, s.selite1);
        TekstinUtf8(e.selite2, t);
        leikkaaUtf8(t, v.selite2Koko, s.selite2);
        TekstinUtf8(e.tili, s.tili);
        saannot.push_back(std::move(s));
    }
    std::string kuukausi;
    if (v.kuukausi) TekstinUtf8(*v.kuukausi, kuukausi);

    TitoRivi rivi(v.dos, koodaus);
    // A statement's transactions mostly share their booking day.
    std::string edellinenYymmdd, pvm, teksti;
    bool edellinenPvm = false, ensimmainenPvm = true;
    const auto paivaysKerran = [&](std::string_view yymmdd) {
        // pvm is made again only when the six characters change; it holds the day of the latest
        // call that returned true.
        if (ensimmainenPvm || yymmdd != edellinenYymmdd) {
            ensimmainenPvm = false;
            edellinenYymmdd.assign(yymmdd);
            edellinenPvm = paivaysUtf8(yymmdd, pvm);
        }
        return edellinenPvm;
    };
    std::string_view tavut;
    qint64 nro = 0;
    while (tiedosto(tavut)) {
        ++nro;
        rivi.Aseta(tavut);
        const std::string_view tietue = rivi.Kentta(1, 3);

        if (tietue == "T00" || tietue == "T03") {
            paikka = 10;
            const QString konetili = rivi.Teksti(10, 23);
            // Fourteen digits are required before anything is formatted from them; a failure stops
            // the whole import, also for a statement that would be skipped.
            if (konetili.size() != 14 || !numeroita(konetili))
                return TuontiVirhe{polku, nro, QStringLiteral("tiliotteen tilinumero ei ole 14 numeroa")};
            selvatili = NormTili(konetili);
            // The balance is handed on only when the next statement starts or the file ends, so of
            // several T40 records in one statement the last one counts.
            if (saldoOdottaa) tulos.saldot << saldo;
            saldo.clear();
            saldoOdottaa = false;
            ibanTeksti = fe_IBAN(konetili, 1);

            std::optional<QString> kirjoitettu;
            if (v.tuntematon == T::Tuo || OnkoTitoPankkitili(tulos.pankit, konetili) ||
                OnkoTitoPankkitili(istunnonTilit, konetili)) {
                hyvaksytty = true;
            } else if (v.tuntematon == T::Ohita || !kysy) {
                hyvaksytty = false;
            } else {
                paikka = 11;
                // No value refuses the statement; a blank answer takes it but stores no account,
                // so the next statement of that account asks again.
                kirjoitettu = kysy(konetili, selvatili);
                hyvaksytty = kirjoitettu.has_value();
                if (kirjoitettu && !kirjoitettu->trimmed().isEmpty()) {
                    const TitoPankkitili uusi{selvatili, kirjoitettu->trimmed()};
                    // A free place is filled first, then the table grows up to kTitoPankkeja. When
                    // the table is full the account is held for this import only and listed in
                    // tallentamatta.
                    auto tyhja = std::find_if(tulos.pankit.begin(), tulos.pankit.end(),
                                              [](const TitoPankkitili& p) { return p.pankkitili.isEmpty(); });
                    if (tyhja != tulos.pankit.end()) {
                        *tyhja = uusi;
                        tulos.pankitMuuttuivat = true;
                    } else if (tulos.pankit.size() < size_t(kTitoPankkeja)) {
                        tulos.pankit.push_back(uusi);
                        tulos.pankitMuuttuivat = true;
                    } else {
                        istunnonTilit.push_back(uusi);
                        tulos.tallentamatta << selvatili;
                    }
                }
            }
            paikka = 12;
            pankki = TitoPankinKpTili(tulos.pankit, konetili);
            // With ?pt? from the table, the accounts typed for this import only are tried next.
            if (pankki == QStringLiteral("?pt?")) pankki = TitoPankinKpTili(istunnonTilit, konetili);
            TekstinUtf8(pankki, pankkiUtf8);

            const bool eur = rivi.Kentta(97, 99) == "EUR";
            muunna = v.euroKausi ? !eur : eur;
            const qint64 tiliote = qint64(fe_yleisval(rivi.Teksti(24, 26)));
            panot = otot = 0;
            paikka = 13;
            if (v.numerointi == N::Tiliote) {
                // A number is used up only when a transaction has been taken since the last one:
                // from 12 the first statement gets 13, and if no T10 is taken from it the next
                // gets 13 too.
                if (uusiNumero) {
                    uusiNumero = false;
                    nykyinen = nykyinen.plus(1);
                }
            } else if (v.numerointi == N::TiliotteenNumero) {
                nykyinen = Nro{Nro::Kiintea, -1, tiliote};
            }
        } else if (tietue == "T10") {
            if (!hyvaksytty) continue;
            paikka = 14;
            const bool tasoTyhja = rivi.Trimmattu(188, 188).empty();
            const std::string taso(rivi.Kentta(188, 188));
            // A blank level, a line ending before position 188 and level 0 all mean a transaction;
            // anything else is an itemisation.
            const bool erittely = !(tasoTyhja || taso == "0");
            if ((v.kuukausi && rivi.Kentta(33, 34) != kuukausi) || (!v.erittelyt && erittely) || taso == "2") {
                // Cleared so that the T11 records after a dropped T10 don't end up on the row
                // before it.
                vikaT10Otettu = false;
                continue;
            }
            paikka = 15;
            if (!paivaysKerran(rivi.Kentta(31, 36))) return TuontiVirhe{polku, nro, QStringLiteral("kirjauspäivä ei ole päivämäärä")};
            const std::string_view summa = rivi.Kentta(89, 106);
            if (!numeroitaUtf8(summa)) return TuontiVirhe{polku, nro, QStringLiteral("rahamäärä ei ole numeroita")};
            if (!SentitMahtuvat(QString::fromLatin1(summa.data(), qsizetype(summa.size()))))
                return TuontiVirhe{polku, nro,
                                   QStringLiteral("rahamäärä %1 senttiä on liian suuri")
                                       .arg(QString::fromLatin1(summa.data(), qsizetype(summa.size())))};
            // Eighteen digits fit a qint64, so the sum can't overflow: 000000000000012345 is 12345
            // cents, 123.45.
            qint64 s = 0;
            for (const char c : summa) s = s * 10 + (c - '0');
            const bool otto = rivi.Kentta(88, 88) == "-";
            vikaT10Otettu = true;
            uusiNumero = true;

            const bool erittelyTapahtumanJalkeen = erittely && vikaTapahtuma && riveja() > 0;
            // The transaction keeps its bank side and gives up its counter account, which the
            // itemisation rows now carry. A deposit with 1910 in debit gets **** in credit, and
            // its itemisations have **** in debit.
            if (erittelyTapahtumanJalkeen && v.pankkitili == P::Riville) {
                RivinRakentaja& r = *kesken.rivi;
                if (r.Utf8(kDebet) == pankkiUtf8) r.Teksti(kKredit, tahdet);
                else r.Teksti(kDebet, tahdet);
            }
            paikka = 16;
            // Saved before laji is replaced, as the numbering below compares the two.
            edellinenLaji = laji;
            // The explanation of the code, as TitoSeliteKentta finds it.
            const std::string_view koodi = rivi.Trimmattu(50, 52);
            const Saanto* selite = nullptr;
            for (const Saanto& e : saannot)
                if (e.koodi == koodi) {
                    selite = &e;
                    break;
                }
            laji = selite ? selite->selite->laji : QString();

            const bool ylikirjoita = erittelyTapahtumanJalkeen && v.pankkitili != P::Riville;
            // With the bank side booked from T50, the first itemisation takes over the
            // transaction's row and its number instead of adding a row, so the amount isn't booked
            // twice. Fields not set below, such as an invoice number, stay as they were.
            if (ylikirjoita) {
                kesken.lahdeRivi = nro;
            } else {
                uusiRivi(nro);
                const bool tasolla = taso == "1" || taso == "2";
                // A level 1 itemisation shares the number of its transaction.
                if (!tasolla && v.numerointi == N::JokaTapahtuma) {
                    // A changed type takes its own numbering and becomes the new base; the same
                    // type counts on. From 12 with type M, transactions of types M, M, K, K get
                    // 13, 14, the next number for K, and that row's number + 1.
                    if (laji != edellinenLaji) {
                        lajille(laji);
                        nykyinen = Nro{Nro::Rivi, riveja() - 1, 0};
                    } else {
                        nykyinen = nykyinen.plus(1);
                        numeroi(nykyinen);
                    }
                } else {
                    numeroi(nykyinen);
                }
            }
            paikka = 17;
            RivinRakentaja& r = *kesken.rivi;
            r.Utf8(kPaivamaara, pvm);
            vikaPaiva = pvm;
            if (selite && selite->oma1) {
                r.Utf8(kSelite1, selite->selite1);
            } else {
                leikkaaUtf8(rivi.Trimmattu(109, 143), v.selite1Koko, teksti);
                r.Utf8(kSelite1, teksti);
            }
            if (selite && selite->oma2) {
                r.Utf8(kSelite2, selite->selite2);
            } else {
                leikkaaUtf8(rivi.Trimmattu(53, 87), v.selite2Koko, teksti);
                r.Utf8(kSelite2, teksti);
            }
            r.Teksti(kTositelaji, laji);
            const std::string_view vasta = selite && !selite->tili.empty() ? std::string_view(selite->tili) : "????";
            // Only a transaction row in the per-row mode names the bank; other rows leave that
            // side at **** because the bank is on the transaction's row or on the T50 totals.
            const bool pankkipuolella = !erittely && v.pankkitili == P::Riville;
            const std::string_view pankkipuoli = pankkipuolella ? std::string_view(pankkiUtf8) : "****";
            r.Utf8(otto ? kDebet : kKredit, vasta);
            r.Utf8(otto ? kKredit : kDebet, pankkipuoli);
            (otto ? otot : panot) += s;
            sentit(r, s);
            vikaTapahtuma = !erittely;
            paikka = 18;
        } else if (tietue == "T11") {
            paikka = 19;
            // The row aside belongs to the latest T10 only if that one was taken; otherwise the
            // text would land on an earlier row.
            if (!hyvaksytty || !vikaT10Otettu || riveja() == 0) {
                paikka = 20;
                continue;
            }
            RivinRakentaja& r = *kesken.rivi;
            const std::string_view tyyppi = rivi.Kentta(7, 8);
            if (tyyppi == "00") {
                const std::string_view viesti = rivi.Trimmattu(9, 43);
                if (!viesti.empty()) {
                    leikkaaUtf8(viesti, v.selite2Koko, teksti);
                    r.Utf8(kSelite2, teksti);
                }
            } else if (tyyppi == "02") {
                const QString lasku = rivi.Teksti(20, 34).trimmed();
                // The end of the number is kept when it is too long: with room for 6, 00000123456
                // becomes 123456.
                if (!lasku.isEmpty()) r.Teksti(kLaskunnumero, v.laskuKoko > 0 ? lasku.right(v.laskuKoko) : lasku);
            } else {
                paikka = 20;
                continue;
            }
            r.Teksti(kTositelaji, laji);
            paikka = 20;
        } else if (tietue == "T40") {
            const QString s = rivi.Teksti(13, 31);
            const double arvo = fe_yleisval(s.mid(1)) / 100.0 * (s.startsWith(QLatin1Char('-')) ? -1 : 1);
            // The date stands as yymmdd and is turned round piece by piece: 240131 becomes
            // 31.01.2024.
            saldo = QStringLiteral("Saldo ") + ibanTeksti + QLatin1Char(' ') + rivi.Teksti(11, 12) + QLatin1Char('.') +
                    rivi.Teksti(9, 10) + QStringLiteral(".20") + rivi.Teksti(7, 8) + QStringLiteral(": ") +
                    fe_RahamaaraMuotoiltuna(KaksDes(arvo), 2).trimmed();
            saldoOdottaa = true;
        } else if (tietue == "T50") {
            // panot and otot only tell whether anything was taken since the statement began or the
            // last total; the amounts booked come from this record. A refused statement leaves
            // both at 0, so its totals make no row.
            if (panot == 0 && otot == 0) continue;
            paikka = 21;
            // The rows carry the bank themselves in this mode, so a total would book it twice.
            if (v.pankkitili == P::Riville) {
                panot = otot = 0;
                continue;
            }
            const std::optional<QString> pvm50 = paivays(rivi.Teksti(8, 13));
            const QString p = rivi.Teksti(23, 40), o = rivi.Teksti(50, 67);
            if (!pvm50) return TuontiVirhe{polku, nro, QStringLiteral("summatietueen päivä ei ole päivämäärä")};
            if (!numeroita(p) || !numeroita(o)) return TuontiVirhe{polku, nro, QStringLiteral("summatietueen summa ei ole numeroita")};
            if (!SentitMahtuvat(p) || !SentitMahtuvat(o))
                return TuontiVirhe{polku, nro, QStringLiteral("summatietueen summa on liian suuri")};
            auto rivi_ = [&](const QString& s1, const QString& s2, qint64 maara, bool pankkiDebet) {
                // The caller numbers the row after this, as numeroi and lajille work on the row
                // aside.
                RivinRakentaja& t = uusiRivi(nro);
                t.Teksti(kPaivamaara, *pvm50);
                std::string u;
                TekstinUtf8(s1, u);
                leikkaaUtf8(u, v.selite1Koko, teksti);
                t.Utf8(kSelite1, teksti);
                TekstinUtf8(s2, u);
                leikkaaUtf8(u, v.selite2Koko, teksti);
                t.Utf8(kSelite2, teksti);
                t.Teksti(kTositelaji, laji);
                t.Teksti(kDebet, pankkiDebet ? pankki : tahdet);
                t.Teksti(kKredit, pankkiDebet ? tahdet : pankki);
                // The side already tells the direction, so the amount is written without a sign.
                sentit(t, maara < 0 ? -maara : maara);
            };
            const qint64 ps = p.toLongLong(), os = o.toLongLong();
            if (v.pankkitili == P::OtotPanot) {
                if (panot != 0) {
                    rivi_(QStringLiteral("Panot yhteensä"), selvatili, ps, ps > 0);
                    if (v.numerointi == N::JokaTapahtuma) lajille(laji);
                    else numeroi(nykyinen);
                }
                if (otot != 0) {
                    paikka = 22;
                    // Withdrawals are digits only, so never below zero: the bank is credited.
                    rivi_(QStringLiteral("Otot yhteensä"), selvatili, os, false);
                    numeroi(nykyinen);
                }
            } else {
                paikka = 23;
                // 500.00 in and 200.00 out debit the bank with 300.00; 200.00 in and 500.00 out
                // give -300.00, which credits it with 300.00.
                const qint64 netto = ps - os;
                rivi_(selvatili, QString(), netto, netto > 0);
                numeroi(nykyinen);
            }
            // Cleared so that a further T50 record in the same statement is passed over until
            // another T10 is taken.
            panot = otot = 0;
        }
    }
    paikka = 24;
    if (saldoOdottaa) tulos.saldot << saldo;
    if (v.numerointi == N::TiliotteenNumero) {
        // One last row without accounts or amount, numbered by the untyped numbering and dated by
        // the last T10 taken, if there was one.
        RivinRakentaja& t = uusiRivi(nro);
        lajille(QString());
        if (!vikaPaiva.empty()) t.Utf8(kPaivamaara, vikaPaiva);
    }
    // Without this the last row would stay aside and be missing from the batch.
    pakkaaKesken();
    return tulos;
}

int SumeaTito(const uint8_t* data, size_t koko)
{
    const QByteArray b(reinterpret_cast<const char*>(data), qsizetype(koko));
    const std::vector<TitoPankkitili> pankit{{QStringLiteral("123456-785"), QStringLiteral("1910")}};
    const std::vector<TitoSelite> selitteet = TitoOletusSelitteet();
    const TitoKysyja kysy = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("1920")); };
    TitoValinnat v;
    for (int kierros = 0; kierros < 3; ++kierros) {
        // The rounds go through the values 0 to 2 of both mode enums, with the DOS option and the
        // euro period off in the middle one; the last asks about unknown accounts and starts from
        // an empty TitoLahto.
        v.dos = kierros != 1;
        v.erittelyt = kierros > 0;
        v.numerointi = TitoValinnat::Numerointi(kierros);
        v.pankkitili = TitoValinnat::Pankkitili(kierros);
        v.tuntematon = kierros == 2 ? TitoValinnat::Tuntematon::Kysy : TitoValinnat::Tuntematon::Tuo;
        v.euroKausi = kierros != 1;
        (void)LueTito(b, QStringLiteral("sumea.tito"), v, kierros == 2 ? TitoLahto{} : TitoLahto{12, QStringLiteral("M")},
                      pankit, selitteet, kysy);
    }
    return 0;
}
