#include "imports/tuontiera.h"

#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/system/tiedostotoimet.h"
#include "vat/pvkloppu.h"

#include <QRegularExpression>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

QString TuontiVirhe::Viesti() const
{
    return QStringLiteral("Tiedostoa %1 ei tuotu: rivi %2: %3. Päiväkirjaan ei kirjoitettu mitään.")
        .arg(tiedosto)
        .arg(rivi)
        .arg(syy);
}

std::vector<QByteArray> TiedostonRivit(const QByteArray& tavut)
{
    std::vector<QByteArray> r;
    r.reserve(size_t(tavut.count('\n')) + 1);
    qsizetype alku = 0;
    while (alku < tavut.size()) {
        const qsizetype lf = tavut.indexOf('\n', alku);
        const qsizetype loppu = lf < 0 ? tavut.size() : lf;
        QByteArray rivi = tavut.mid(alku, loppu - alku);
        if (rivi.endsWith('\r')) rivi.chop(1);
        r.push_back(rivi);
        alku = lf < 0 ? tavut.size() : lf + 1;
    }
    return r;
}

Tavurivit TavujenRivit(const QByteArray& tavut, qsizetype alku)
{
    return [&tavut, alku](std::string_view& rivi) mutable {
        if (alku >= tavut.size()) return false;
        const qsizetype lf = tavut.indexOf('\n', alku);
        const qsizetype loppu = lf < 0 ? tavut.size() : lf;
        qsizetype n = loppu - alku;
        if (n > 0 && tavut[loppu - 1] == '\r') --n;
        rivi = std::string_view(tavut.constData() + alku, size_t(n));
        alku = lf < 0 ? tavut.size() : lf + 1;
        return true;
    };
}

bool AsciiTavut(std::string_view t)
{
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::optional<qint64> KokonaislukuAscii(std::string_view t)
{
    const auto tyhja = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t i = 0;
    const size_t n = t.size();
    while (i < n && tyhja(t[i])) ++i;
    bool miinus = false;
    if (i < n && (t[i] == '-' || t[i] == '+')) miinus = t[i++] == '-';
    const size_t alku = i;
    qint64 x = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9' && i - alku < 16) x = x * 10 + (t[i++] - '0');
    if (i == alku || i - alku > 15) return std::nullopt;
    while (i < n && tyhja(t[i])) ++i;
    if (i != n) return std::nullopt;
    return miinus ? -x : x;
}

std::optional<qint64> SentitAscii(std::string_view t)
{
    size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    while (n > i && t[n - 1] == ' ') --n;
    bool miinus = false;
    if (i < n && t[i] == '-') {
        miinus = true;
        ++i;
    }
    const size_t alku = i;
    qint64 x = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9' && i - alku < 15) x = x * 10 + (t[i++] - '0');
    if (i == alku) return std::nullopt;
    int desimaaleja = 0;
    if (i < n && (t[i] == ',' || t[i] == '.')) {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9' && desimaaleja < 2) {
            x = x * 10 + (t[i++] - '0');
            ++desimaaleja;
        }
    }
    if (i != n) return std::nullopt;
    for (; desimaaleja < 2; ++desimaaleja) x *= 10;
    return miinus ? -x : x;
}

bool OnLukuTeksti(const QString& teksti)
{
    static const QRegularExpression m(QStringLiteral("^[-+]?\\s*[\\d ]*([.,][\\d ]*)?$"));
    const QString t = teksti.trimmed();
    bool numeroita = false, ascii = true;
    for (QChar c : t) {
        if (c.isDigit()) numeroita = true;
        if (c.unicode() >= 128) ascii = false;
    }
    if (!numeroita || t.size() > 40) return false;
    if (!ascii) return m.match(t).hasMatch();
    // The same pattern read by hand for a text of ASCII characters only.
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto on = [&](auto ehto) { return i < n && ehto(t[i].unicode()); };
    if (on([](char16_t c) { return c == '-' || c == '+'; })) ++i;
    while (on([](char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); })) ++i;
    const auto numerot = [&] {
        while (on([](char16_t c) { return c == ' ' || (c >= '0' && c <= '9'); })) ++i;
    };
    numerot();
    if (on([](char16_t c) { return c == '.' || c == ','; })) {
        ++i;
        numerot();
    }
    return i == n;
}

namespace {

// The stored position of the row with order key `avain` (rows before it).
qint64 paikkaAvaimelle(Kirjanpitoistunto& istunto, qint64 avain)
{
    return istunto.db()
        .Arvo(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < ?")
                  .arg(Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)),
              {avain})
        .toLongLong();
}

qint64 viimeinenAvain(Kirjanpitoistunto& istunto)
{
    const QVariant v = istunto.db().Arvo(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(istunto.PvkTaulu())));
    return v.isNull() ? -1 : v.toLongLong();
}

// Restores the session's current row unless the posting got through.
struct NykyinenRiviTalteen {
    Kirjanpitoistunto& istunto;
    qint64 ennen;
    bool valmis = false;
    ~NykyinenRiviTalteen()
    {
        if (!valmis) istunto.AsetaNykyinenRivi(ennen);
    }
};

// The batch's rows as typed values (pvkarvot.h), one at a time: a row of
// `rivit` with its texts encoded, a packed row read in place.
class EranRivit {
public:
    explicit EranRivit(const Tuontiera& era) : era_(era) {}
    size_t size() const { return era_.rivit.size() + era_.pakatut.size(); }
    // The row of `rivit`; none for a packed row.
    const TuontiRivi* Tiedot(size_t i) const { return i < era_.rivit.size() ? &era_.rivit[i] : nullptr; }
    // The row's numbering.
    RivinNumerointi Numerointi(size_t i) const
    {
        if (i >= era_.rivit.size()) return era_.pakatut.Numerointi(i - era_.rivit.size());
        const TuontiRivi& t = era_.rivit[i];
        return RivinNumerointi{t.saanto, t.laji, t.loppuun, t.k, t.rivista};
    }
    // For a packed row, whether its star completion is known without reading it.
    bool TahdetTiedossa(size_t i) const { return era_.pakatut.TahdetTiedossa(i - era_.rivit.size()); }
    // Valid until the next call.
    const PvkArvot& Lue(size_t i)
    {
        if (i < era_.rivit.size()) {
            const PvkRivi& r = era_.rivit[i].rivi;
            for (int j = 0; j < kPvkKenttia; ++j) arvot_[j] = PvkArvoVariantista(r[j], tekstit_[j]);
        } else {
            era_.pakatut.LueArvot(i - era_.rivit.size(), arvot_, muut_);
        }
        return arvot_;
    }

private:
    const Tuontiera& era_;
    PvkArvot arvot_;
    std::array<std::string, kPvkKenttia> tekstit_;
    PvkRivi muut_;
};

}  // namespace

namespace {
Kirjaustulos kirjaaTuontiera(Kirjanpitoistunto& istunto, const Tuontiera& era);
}  // namespace

Kirjaustulos KirjaaTuontiera(Kirjanpitoistunto& istunto, const Tuontiera& era)
{
    try {
        return kirjaaTuontiera(istunto, era);
    } catch (const Virhe& v) {
        // The engine's full disk names its statement: the user is told the
        // period the rows were to go into.
        if (v.numero == virhe::LevyTaynna) throw TaysiLevyTiedostolle(v, istunto.db().Polku());
        throw;
    }
}

namespace {

Kirjaustulos kirjaaTuontiera(Kirjanpitoistunto& istunto, const Tuontiera& era)
{
    const QString taulu = istunto.PvkTaulu();
    if (taulu.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa ei ole avattu."));
    istunto.VaadiKirjoitettava(taulu);
    NykyinenRiviTalteen talteen{istunto, istunto.NykyinenRivi()};
    Kirjaustulos tulos;
    std::optional<std::vector<saldopaivitys::PuuttuvaTili>> kuukausiLaskettu;
    {
        IstunnonTapahtuma t(istunto);

        // GCC 12 takes the empty optional's unset value for a read of an
        // uninitialised one (a known false alarm of -Wmaybe-uninitialized).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
        std::optional<qint64> ylikirjoitettava;
#pragma GCC diagnostic pop
        switch (era.siivous) {
        case Loppusiivous::Ei: break;
        case Loppusiivous::PoistaTyhjat: pvkloppu::PoistaVikatTyhjat(istunto, false); break;
        case Loppusiivous::PoistaTyhjatAinoakin: pvkloppu::PoistaVikatTyhjat(istunto, true); break;
        case Loppusiivous::YlikirjoitaTyhjaVika:
            pvkloppu::PoistaVikatTyhjat(istunto, false);
            if (const qint64 vika = viimeinenAvain(istunto); vika >= 0) {
                const PvkRivi r = LueRivi(istunto, vika);
                bool tyhja = true;
                for (int i = kTositelaji; i <= kSumma; ++i) tyhja = tyhja && r[i].isNull();
                if (tyhja) ylikirjoitettava = vika;
            }
            break;
        }
        std::optional<QVariant> saldonumero;
        auto saldotositteenNumero = [&]() -> QVariant {
            if (saldonumero) return *saldonumero;
            const qint64 vika = viimeinenAvain(istunto);
            if (ylikirjoitettava) {
                saldonumero = LueRivi(istunto, *ylikirjoitettava)[kTositenumero];
            } else if (vika < 0 || !LueRivi(istunto, vika)[kTositelaji].isNull()) {
                istunto.AsetaNykyinenRivi(-1);
                saldonumero = qint64(TosnoLajille(istunto, QString(), true));
            } else {
                const QVariant n = LueRivi(istunto, vika)[kTositenumero];
                saldonumero = n.isNull() ? qint64(0) : n.toLongLong() + 1;
            }
            return *saldonumero;
        };

        // Insertion: the stored position of the row the batch goes before;
        // the numbering routines look from the row being written.
        std::optional<qint64> paikka;
        if (era.ennenAvainta) paikka = paikkaAvaimelle(istunto, *era.ennenAvainta);

        // The batch's rows: those of `rivit`, then the packed ones, each read
        // as typed values when it is needed; one reader walks the batch, the
        // other writes the waiting rows.
        EranRivit lahde(era), kirjoitettavat(era);
        const size_t riveja = lahde.size();

        // Star completion of appended rows in memory: a row goes in as the
        // completion would leave it, so the completion need not write the
        // batch a second time. Only the rows after the last one whose number
        // the numbering routines find from the journal (they read the rows
        // before it as they stand), and only when a side takes "****".
        size_t tahtiAlku = riveja;
        if (era.tahdet && !paikka && era.siivous != Loppusiivous::YlikirjoitaTyhjaVika) {
            bool mahtuu = true;
            for (const Kentta& k : istunto.db().Kentat(taulu))
                if ((k.nimi.compare(PvkKenttaNimet()[kDebet], Qt::CaseInsensitive) == 0 ||
                     k.nimi.compare(PvkKenttaNimet()[kKredit], Qt::CaseInsensitive) == 0) &&
                    k.koko > 0 && k.koko < 4)
                    mahtuu = false;
            if (mahtuu) {
                tahtiAlku = 0;
                for (size_t i = 0; i < era.rivit.size(); ++i)
                    if (era.rivit[i].saanto == NumeroSaanto::Lajille || era.rivit[i].saanto == NumeroSaanto::Saldotosite)
                        tahtiAlku = i + 1;
                if (era.pakatut.LajilleLoppu() > 0) tahtiAlku = era.rivit.size() + era.pakatut.LajilleLoppu();
            }
        }
        // The rows up to this key are completed by the statement afterwards,
        // and those after `tahditettuLoppu` when a row's values do not tell
        // (the rows before it went in completed, and must not be completed twice).
        qint64 tahditonAvain = viimeinenAvain(istunto);
        bool kaikkiTahditettu = true;
        std::optional<qint64> tahditettuLoppu;

        // Appended rows wait here and go in as one block; a number that the
        // numbering routine finds must see the rows before it, so the block
        // is written first. A waiting row is the batch's own, taken again
        // when it is written (a packed one read afresh), with the fields that
        // change (its number, its completion) pointed elsewhere, so no row is
        // copied.
        struct Odottava {
            size_t indeksi;          // the row in the batch
            const QVariant* numero;  // nullptr: the row's own, or `luku` when `onLuku`
            qint64 luku;
            bool onLuku;
            bool tahditettu;         // sides and type as the star completion leaves them
        };
        std::vector<Odottava> odottavat;
        std::deque<QVariant> numeroarvot;  // the numbers other than whole numbers the waiting rows point to

        // The month run after the posting reads the journal up to the
        // batch's first row and takes the rest from the sums of the appended
        // rows kept here as they went in: only when the star completion
        // leaves them alone (each completed in memory, or no completion) and
        // each went in with its sides as texts and its amount in whole
        // cents. Otherwise the run reads the whole journal.
        const bool keraa = (era.tahdet ? tahtiAlku == 0 : !era.syy.isEmpty()) && !paikka && !ylikirjoitettava;
        bool keratty = keraa;
        saldopaivitys::Kuukaudensummat eranSummat;
        QVariant summaVarasto;
        auto keraaRivi = [&](const PvkArvot& k) {
            const auto teksti = [&](const PvkArvo& a) -> std::string_view {
                if (a.laji != PvkArvo::Laji::Teksti && a.laji != PvkArvo::Laji::Null) keratty = false;
                return a.laji == PvkArvo::Laji::Teksti ? a.teksti : std::string_view();
            };
            const PvkArvo summa = SummaSentteinaArvo(k[kSumma], summaVarasto);
            if (summa.laji != PvkArvo::Laji::Sentit && summa.laji != PvkArvo::Laji::Null) keratty = false;
            const std::string_view d = teksti(k[kDebet]), c = teksti(k[kKredit]), selite = teksti(k[kSelite1]);
            if (!keratty) return;
            eranSummat.Lisaa(d, c, summa.laji == PvkArvo::Laji::Sentit ? double(summa.kokonais) / 100.0 : 0.0,
                             [&] { return QString::fromUtf8(selite.data(), qsizetype(selite.size())); });
        };

        auto kirjoitaOdottavat = [&] {
            if (odottavat.empty()) return;
            PvkArvot k;
            std::string numeroteksti;
            tulos.viimeinen = LisaaArvorivitLoppuun(istunto, odottavat.size(), [&](size_t i) -> const PvkArvot& {
                const Odottava& o = odottavat[i];
                k = kirjoitettavat.Lue(o.indeksi);
                if (o.numero) k[kTositenumero] = PvkArvoVariantista(*o.numero, numeroteksti);
                if (o.onLuku) {
                    k[kTositenumero] = PvkArvo();
                    k[kTositenumero].laji = PvkArvo::Laji::Kokonaisluku;
                    k[kTositenumero].kokonais = o.luku;
                }
                if (o.tahditettu) {
                    // The same values the walk found completed.
                    k[kDebet] = *TahdellaTaydennettyArvo(k[kDebet], true);
                    k[kKredit] = *TahdellaTaydennettyArvo(k[kKredit], true);
                    k[kTositelaji] = *TahdellaTaydennettyArvo(k[kTositelaji], false);
                }
                if (keratty) keraaRivi(k);
                return k;
            });
            odottavat.clear();
            numeroarvot.clear();
        };

        std::optional<long> ensimmainenNumero;
        qint64 edellinen = 0;
        std::vector<qint64> numerot;  // each written row's number, by batch index
        // A packed row's own number is read for the rows after it only when
        // a later row counts from an earlier one's.
        const bool viittaavia = era.pakatut.Viittaavia();
        numerot.reserve(viittaavia || era.pakatut.Saannollisia() ? riveja : era.rivit.size());
        bool ensimmainenKirjoitettu = false;
        for (size_t indeksi = 0; indeksi < riveja; ++indeksi) {
            const TuontiRivi* tiedot = lahde.Tiedot(indeksi);
            const RivinNumerointi nr = tiedot || era.pakatut.Saannollisia() ? lahde.Numerointi(indeksi) : RivinNumerointi{};
            if (indeksi == tahtiAlku) {
                kirjoitaOdottavat();
                if (ensimmainenKirjoitettu) tahditonAvain = tulos.viimeinen;
            }
            std::optional<QVariant> numero;
            switch (nr.saanto) {
            case NumeroSaanto::Kiintea: break;
            case NumeroSaanto::Lajille: {
                kirjoitaOdottavat();
                istunto.AsetaNykyinenRivi(paikka ? RivinAvain(istunto, *paikka) : -1);
                const long n = TosnoLajille(istunto, nr.laji, nr.loppuun);
                if (!ensimmainenNumero) ensimmainenNumero = n;
                numero = qint64(n + nr.k);
                break;
            }
            case NumeroSaanto::EnsimmainenPlus:
                numero = qint64(ensimmainenNumero.value_or(0) + nr.k);
                break;
            case NumeroSaanto::EdellinenPlus:
                numero = edellinen + nr.k;
                break;
            case NumeroSaanto::RiviPlus:
                numero = (nr.rivista >= 0 && size_t(nr.rivista) < numerot.size() ? numerot[size_t(nr.rivista)] : 0) + nr.k;
                break;
            case NumeroSaanto::Saldotosite:
                numero = saldotositteenNumero();
                break;
            }
            // A packed row comes after every row of `rivit`, so no later
            // number is counted from its own: it is read here only when it
            // is written one by one, and otherwise once, as it is written.
            const PvkArvot* luettu = nullptr;
            const auto arvot = [&]() -> const PvkArvot& {
                if (!luettu) luettu = &lahde.Lue(indeksi);
                return *luettu;
            };
            if (tiedot) {
                edellinen = numero ? numero->toLongLong() : tiedot->rivi[kTositenumero].toLongLong();
                numerot.push_back(edellinen);
            } else if (numero) {
                edellinen = numero->toLongLong();
                numerot.push_back(edellinen);
            } else if (viittaavia) {
                edellinen = PvkArvoVarianttina(arvot()[kTositenumero]).toLongLong();
                numerot.push_back(edellinen);
            } else if (era.pakatut.Saannollisia()) {
                numerot.push_back(0);
            }
            const bool yksitellen = ylikirjoitettava || paikka || !ensimmainenKirjoitettu;
            // The sides and type as written: completed here when the values tell.
            std::optional<PvkArvo> debet, kredit, laji;
            bool tahditettu = false;
            if (indeksi >= tahtiAlku && kaikkiTahditettu) {
                if (tiedot || yksitellen) {
                    debet = TahdellaTaydennettyArvo(arvot()[kDebet], true);
                    kredit = TahdellaTaydennettyArvo(arvot()[kKredit], true);
                    laji = TahdellaTaydennettyArvo(arvot()[kTositelaji], false);
                    tahditettu = debet && kredit && laji;
                } else {
                    tahditettu = lahde.TahdetTiedossa(indeksi);
                }
                if (!tahditettu) {
                    kaikkiTahditettu = false;
                    kirjoitaOdottavat();
                    tahditettuLoppu = ensimmainenKirjoitettu ? tulos.viimeinen : tahditonAvain;
                }
            }

            if (yksitellen) {
                // Written one by one: the row itself.
                PvkRivi r = tiedot ? tiedot->rivi : PvkArvotRivina(arvot());
                if (numero) r[kTositenumero] = *numero;
                if (tahditettu) {
                    // A value the completion keeps stays the row's own.
                    const auto taydenna = [&](int kentta, const PvkArvo& uusi) {
                        const PvkArvo& oma = arvot()[kentta];
                        if (uusi.laji != oma.laji || uusi.teksti.data() != oma.teksti.data() || uusi.muu != oma.muu)
                            r[kentta] = PvkArvoVarianttina(uusi);
                    };
                    taydenna(kDebet, *debet);
                    taydenna(kKredit, *kredit);
                    taydenna(kTositelaji, *laji);
                }
                if (ylikirjoitettava) {
                    TallennaRivi(istunto, *ylikirjoitettava, r);
                    tulos.ensimmainen = tulos.viimeinen = *ylikirjoitettava;
                    ylikirjoitettava.reset();
                } else if (paikka) {
                    const qint64 avain = LisaaRivi(istunto, r, *paikka);
                    ++*paikka;
                    if (!ensimmainenKirjoitettu) tulos.ensimmainen = avain;
                    tulos.viimeinen = avain;
                } else {
                    tulos.ensimmainen = tulos.viimeinen = LisaaRivitLoppuun(istunto, {r});
                }
                ensimmainenKirjoitettu = true;
            } else {
                const QVariant* n = nullptr;
                qint64 luku = 0;
                const bool onLuku = numero && numero->typeId() == QMetaType::LongLong;
                if (onLuku) {
                    luku = numero->toLongLong();
                } else if (numero) {
                    numeroarvot.push_back(std::move(*numero));
                    n = &numeroarvot.back();
                }
                odottavat.push_back({indeksi, n, luku, onLuku, tahditettu});
            }
        }
        kirjoitaOdottavat();

        if (era.tahdet) {
            if (tahtiAlku < riveja)
                TaydennaTahdetTahanPaivakirjaan(istunto, tahditonAvain, tahditettuLoppu);
            else
                TaydennaTahdetTahanPaivakirjaan(istunto);
            std::optional<saldopaivitys::Loppurivit> loppu;
            if (keratty && kaikkiTahditettu && ensimmainenKirjoitettu)
                loppu = saldopaivitys::Loppurivit{tulos.ensimmainen, std::move(eranSummat)};
            auto puuttuvat = saldopaivitys::LaskeKuukausi(istunto, era.syy.isEmpty() ? QStringLiteral("tuonti") : era.syy,
                                                          1, 1, nullptr, loppu ? &*loppu : nullptr);
            if (!era.syy.isEmpty()) kuukausiLaskettu = std::move(puuttuvat);
        } else if (keratty && ensimmainenKirjoitettu) {
            // The month run of the reason, in the same transaction: the
            // journal up to the batch, the batch from its sums.
            const saldopaivitys::Loppurivit loppu{tulos.ensimmainen, std::move(eranSummat)};
            kuukausiLaskettu = saldopaivitys::LaskeKuukausi(istunto, era.syy, 1, 1, nullptr, &loppu);
        }
        t.Vahvista();
    }
    talteen.valmis = true;
    istunto.AsetaNykyinenRivi(era.ennenAvainta ? tulos.ensimmainen : -1);
    if (kuukausiLaskettu) {
        // The month was recomputed for the same reason inside the posting, and
        // nothing has changed since: a second pass over the rows would find
        // the columns as they are, so only its report of the accounts the
        // chart lacks is given.
        if (era.syy != QStringLiteral("korjaus") && gVerkkotilioteLiitetaan == 0)
            saldopaivitys::RaportoiPuuttuvat(*kuukausiLaskettu);
    } else if (!era.syy.isEmpty()) {
        PaivitaTamanKuunSaldot(istunto, era.syy, 1, 1);
    }
    return tulos;
}

}  // namespace
