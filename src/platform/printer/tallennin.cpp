/*
 * Keeps print jobs in memory instead of printing them, as pages of texts, lines, boxes and picture
 * sizes. Avaa gives a TallentavaLaite that writes into the job list of its Tallennin, which
 * therefore has to outlive the device. Aloita adds a job with its first page, the drawing calls
 * add to the last page, and Lopeta marks the job as finished, which is what Sivut and Vedos look
 * for. Widths and line heights come from the point size and the text length alone, so they do not
 * depend on installed fonts.
 */
#include "platform/printer/tallennin.h"

#include "platform/db/virhe.h"
#include "platform/printer/tulostin.h"

#include <QMap>
#include <cmath>

namespace {

constexpr double CmPisteessa = 2.54 / 72;
constexpr double PaperinLeveys = 21.0;
constexpr double PaperinKorkeus = 29.7;
constexpr double Reunus = 0.5;

}  // namespace

class TallentavaLaite : public Tulostuslaite {
public:
    TallentavaLaite(Tallennin& tallennin, QString nimi) : tallennin_(tallennin), nimi_(std::move(nimi)) {}

    QString Nimi() const override { return nimi_; }
    bool KirjoittaaTiedoston() const override { return nimi_ == PdfTulostimenNimi; }

    Sivumitat Mitat(int suunta) const override
    {
        Sivumitat m{PaperinLeveys, PaperinKorkeus, PaperinLeveys - 2 * Reunus, PaperinKorkeus - 2 * Reunus,
                    Reunus, Reunus};
        // Landscape swaps both the paper and the printable area: 20.0 x 28.7 becomes 28.7 x 20.0.
        // The offsets stay, as the margin is equal on each side.
        if (suunta == Vaaka) {
            std::swap(m.paperinLeveys, m.paperinKorkeus);
            std::swap(m.leveys, m.korkeus);
        }
        return m;
    }

    double Leveys(const Kirjasin& kirjasin, const QString& rivi) override
    {
        return Tallennin::Leveys(kirjasin.koko, rivi);
    }
    double Rivinkorkeus(const Kirjasin& kirjasin) override { return Tallennin::Rivinkorkeus(kirjasin.koko); }

    void TarkistaKaytettavyys() override
    {
        if (tallennin_.kelvottomat.contains(nimi_))
            throw Virhe(virhe::TulostinVirhe,
                        QStringLiteral("Tulostinta '%1' ei löydy tai sille ei voi tulostaa").arg(nimi_));
    }

    void TarkistaKopiot(int kopiot) override
    {
        TarkistaKaytettavyys();
        // The PDF file printer is held to one copy by its name, other printers only when listed in
        // yhdenKopion.
        if (kopiot > 1 && (tallennin_.yhdenKopion.contains(nimi_) || KirjoittaaTiedoston()))
            throw Virhe(virhe::VirheellinenProseduurinKutsu,
                        QStringLiteral("Tulostin '%1' tekee vain yhden kappaleen").arg(nimi_));
    }

    void Aloita(const Tyoasetukset& asetukset) override
    {
        // Checked before anything is stored, so a refused job leaves no entry in the list.
        TarkistaKaytettavyys();
        TallennettuTyo tyo;
        tyo.tulostin = nimi_;
        tyo.asiakirja = asetukset.asiakirja;
        tyo.tiedosto = asetukset.tiedosto;
        tyo.kopiot = asetukset.kopiot;
        tyo.sivut.append(TallennettuSivu{asetukset.suunta, {}, {}, {}});
        tallennin_.tyot_.append(tyo);
        // An index and not a pointer, since the list may move its jobs when another one is
        // appended.
        tyo_ = tallennin_.tyot_.size() - 1;
    }
    void UusiSivu(int suunta) override { Tyo().sivut.append(TallennettuSivu{suunta, {}, {}, {}}); }
    void Lopeta() override
    {
        Tyo().valmis = true;
        // Closes the job for this device: a drawing call after this throws from Tyo until the next
        // Aloita.
        tyo_ = -1;
    }
    void Keskeyta() override
    {
        // The job stays in the list with this mark, but without `valmis`, so Sivut leaves its
        // pages out.
        Tyo().keskeytetty = true;
        tyo_ = -1;
    }

    void Teksti(double x, double y, const Kirjasin& kirjasin, bool lapinakyva, const QString& rivi) override
    {
        Tyo().sivut.last().tekstit.append(TallennettuTeksti{rivi, x, y, kirjasin, lapinakyva});
    }
    void Viiva(double x1, double y1, double x2, double y2, const Kyna& kyna) override
    {
        Tyo().sivut.last().viivat.append(TallennettuViiva{x1, y1, x2, y2, false, kyna, Tayte{}});
    }
    void Laatikko(double x1, double y1, double x2, double y2, const Kyna& kyna, const Tayte& tayte) override
    {
        Tyo().sivut.last().viivat.append(TallennettuViiva{x1, y1, x2, y2, true, kyna, tayte});
    }
    void Kuva(const QImage& kuva, double x, double y, double w, double h) override
    {
        // Only the size of the picture is kept, not its pixels.
        Tyo().sivut.last().kuvat.append(TallennettuKuva{x, y, w, h, kuva.size()});
    }

private:
    // The open job of this device. Throws before Aloita and after Lopeta or Keskeyta, when the
    // index is -1, and also when the list no longer reaches the index.
    TallennettuTyo& Tyo()
    {
        if (tyo_ < 0 || tyo_ >= tallennin_.tyot_.size())
            throw Virhe(virhe::TulostinVirhe, QStringLiteral("Tulostustyö ei ole auki"));
        return tallennin_.tyot_[tyo_];
    }

    Tallennin& tallennin_;
    QString nimi_;
    qsizetype tyo_ = -1;
};

Tallennin::Tallennin()
    : tulostimet{QStringLiteral("Tallennin"), PdfTulostimenNimi}, oletus(QStringLiteral("Tallennin"))
{
}

QList<TallennettuSivu> Tallennin::Sivut() const
{
    QList<TallennettuSivu> sivut;
    for (const TallennettuTyo& tyo : tyot_)
        if (tyo.valmis)
            sivut += tyo.sivut;
    return sivut;
}

// One line for each text, line and box of the finished jobs, with pages numbered from 1 across all
// those jobs. A bold "Summa" at (2, 3) in Arial 10 on the first page gives: 1 T 2.00 3.00 Arial 10
// b "Summa". On each page the texts come before the lines and boxes, whatever order they were
// drawn in, and pictures are not written.
QString Tallennin::Vedos() const
{
    const auto cm = [](double v) { return QString::number(v, 'f', 2); };
    QString tulos;
    int sivu = 0;
    for (const TallennettuSivu& s : Sivut()) {
        ++sivu;
        const QString nro = QString::number(sivu);
        for (const TallennettuTeksti& t : s.tekstit) {
            QString liput;
            if (t.kirjasin.lihava) liput += QLatin1Char('b');
            if (t.kirjasin.kursiivi) liput += QLatin1Char('i');
            if (t.kirjasin.alleviivattu) liput += QLatin1Char('u');
            if (t.kirjasin.yliviivattu) liput += QLatin1Char('s');
            if (!t.lapinakyva) liput += QLatin1Char('o');
            tulos += nro + QStringLiteral(" T ") + cm(t.x) + QLatin1Char(' ') + cm(t.y) + QLatin1Char(' ') +
                     t.kirjasin.nimi + QLatin1Char(' ') + QString::number(t.kirjasin.koko) +
                     (liput.isEmpty() ? QString() : QLatin1Char(' ') + liput) + QStringLiteral(" \"") + t.teksti +
                     QStringLiteral("\"\n");
        }
        for (const TallennettuViiva& v : s.viivat) {
            tulos += nro + (v.laatikko ? QStringLiteral(" B ") : QStringLiteral(" L ")) + cm(v.x1) + QLatin1Char(' ') +
                     cm(v.y1) + QLatin1Char(' ') + cm(v.x2) + QLatin1Char(' ') + cm(v.y2) + QLatin1Char(' ') +
                     QString::number(v.kyna.tyyli) + QLatin1Char(' ') + QString::number(v.kyna.leveys) +
                     (v.laatikko && v.tayte.kynanVarilla ? QStringLiteral(" F") : QString()) + QLatin1Char('\n');
        }
    }
    return tulos;
}

double Tallennin::Leveys(double koko, const QString& rivi)
{
    // Each UTF-16 unit counts as half the point size: 10 characters at 12 points are 60 points,
    // about 2.12 cm.
    return double(rivi.size()) * koko * 0.5 * CmPisteessa;
}

double Tallennin::Rivinkorkeus(double koko)
{
    // A line is 1.2 times the point size high, so 10 points give 12 points, about 0.42 cm.
    return koko * 1.2 * CmPisteessa;
}

std::unique_ptr<Tulostuslaite> Tallennin::Avaa(const QString& nimi)
{
    if (!tulostimet.contains(nimi))
        return nullptr;
    return std::make_unique<TallentavaLaite>(*this, nimi);
}

QStringList TallennettuSivu::Rivit() const
{
    // Positions rounded to a thousandth of a centimetre, so that texts
    // printed on one line share their y.
    QMap<qint64, QMap<qint64, QStringList>> rivit;
    // The maps sort by y and then by x, so the order of printing does not matter, except that
    // texts at the very same place keep it. For example, y values of 2.0 and 2.0004 both become
    // 2000 and fall on one line.
    for (const TallennettuTeksti& t : tekstit)
        rivit[std::llround(t.y * 1000)][std::llround(t.x * 1000)].append(t.teksti);
    QStringList tulos;
    for (const auto& rivi : rivit) {
        QStringList osat;
        for (const QStringList& kohdassa : rivi)
            osat += kohdassa;
        tulos.append(osat.join(QLatin1Char(' ')));
    }
    return tulos;
}

Tallennin& AsetaTallennin()
{
    auto tallennin = std::make_unique<Tallennin>();
    // Taken before the move, which leaves the pointer empty. The reference holds only as long as
    // the new owner keeps the object.
    Tallennin& viite = *tallennin;
    AsetaTulostin(std::move(tallennin));
    return viite;
}
