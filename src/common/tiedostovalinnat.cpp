/*
 * Shows the file and folder dialogs through UI() and delivers the chosen path, either into a text
 * field or as the return value. A starting folder and a proposed name are first joined into one
 * start path, and a description and an extension into a filter. An empty answer means nothing was
 * chosen: the field then keeps its text, and the functions that return a path return the empty
 * text. No state is kept between calls.
 */
#include "common/tiedostovalinnat.h"

#include "common/pulma.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

namespace {

const QString Yht2 = QStringLiteral("DedeZivYht2");
const QString Yhteinen = QStringLiteral("DedeZivYhteinen");

QString Suodatin(const QString& kuvaus, const QString& tarkenne)
{
    // A "|" marks a filter that is complete already and passes through as it is; anything else is
    // taken as a bare extension.
    return tarkenne.contains(QLatin1Char('|')) ? tarkenne : TiedostoSuodatin(kuvaus, tarkenne);
}

// Where the dialog starts: the proposed name in the starting folder; a name
// that is a path of its own wins over the folder, as in the dialog.
QString Alku(const QString& kansio, const QString& nimi)
{
    if (nimi.isEmpty())
        return kansio;
    // With the folder "/home/a" the name "x.csv" starts at "/home/a/x.csv", but "/tmp/x.csv"
    // starts at its own place and the folder is ignored.
    if (nimi.startsWith(QLatin1Char('/')) || kansio.isEmpty())
        return nimi;
    return kansio.endsWith(QLatin1Char('/')) ? kansio + nimi : kansio + QLatin1Char('/') + nimi;
}

// The start argument of the functions: the starting folder and the name.
void JaaAlku(const QString& alku, QString& kansio, QString& nimi)
{
    // The text after the mark; `viiva` is a position in this text, not in `alku`. Neither is used
    // when there is no mark.
    const QString polku = alku.mid(1);
    const qsizetype viiva = polku.lastIndexOf(QLatin1Char('/'));
    if (alku.startsWith(QLatin1Char('*'))) {
        kansio.clear();
        nimi = viiva < 0 ? QString() : polku.left(viiva);
    } else if (alku.startsWith(QLatin1Char('?'))) {
        // "?/a/b/x.csv" gives the folder "/a/b" and the name "x.csv"; "?x.csv" gives no folder and
        // the name alone.
        kansio = viiva < 0 ? QString() : polku.left(viiva);
        nimi = viiva < 0 ? polku : polku.mid(viiva + 1);
    } else {
        // Without a mark the whole text is the folder, and no name is proposed.
        kansio = alku;
        nimi.clear();
    }
}

// The default extension for a name typed without one.
QString Tarkenteella(const QString& polku, const QString& tarkenne)
{
    // An empty path must stay empty, or a cancelled dialog would come back as "." and the
    // extension. A pattern or a ready filter is not something that can be added to a name.
    if (polku.isEmpty() || tarkenne.isEmpty() || tarkenne.contains(QLatin1Char('*')) ||
        tarkenne.contains(QLatin1Char('|')))
        return polku;
    // Only the last component is searched for a dot: "/a/v1.2/kausi" with "qop" becomes
    // "/a/v1.2/kausi.qop", while "/a/kausi.txt" keeps the extension it has.
    const QString nimi = polku.mid(polku.lastIndexOf(QLatin1Char('/')) + 1);
    return nimi.contains(QLatin1Char('.')) ? polku : polku + QLatin1Char('.') + tarkenne;
}

}  // namespace

QString TiedostoSuodatin(const QString& kuvaus, const QString& tarkenne)
{
    // "Kausi" and "qop" give "Kausi (*.qop)|*.qop||": the text shown, the pattern, then the
    // closing bars. The extension is given without its dot.
    return kuvaus + QStringLiteral(" (*.") + tarkenne + QStringLiteral(")|*.") + tarkenne + QStringLiteral("||");
}

void se_ValitseTiedosto(QObject* tekstikentta, const QString& alkukansio, const QString& otsikko,
                        const QString& kuvaus, const QString& tarkenne)
{
    Suojaa(9567, Yht2, QStringLiteral("se_ValitseTiedosto"), [&] {
        const QString valinta =
            UI().AvaaTiedosto(otsikko, Alku(alkukansio, Teksti(tekstikentta)), Suodatin(kuvaus, tarkenne));
        if (!valinta.isEmpty())
            AsetaTeksti(tekstikentta, valinta);
    });
}

void se_SyotaTiedosto(QObject* tekstikentta, const QString& alkukansio, const QString& otsikko,
                      const QString& kuvaus, const QString& tarkenne)
{
    Suojaa(9567, Yht2, QStringLiteral("se_SyotaTiedosto"), [&] {
        // The save dialog lets the user name a file that does not exist yet. The path goes into
        // the field as the dialog gave it, with no default extension added.
        const QString valinta =
            UI().TallennaTiedosto(otsikko, Alku(alkukansio, Teksti(tekstikentta)), Suodatin(kuvaus, tarkenne));
        if (!valinta.isEmpty())
            AsetaTeksti(tekstikentta, valinta);
    });
}

void se_ValitseHakemisto(QObject* tekstikentta, const QString& alkukansio, const QString& otsikko,
                         const QString&, const QString&)
{
    Suojaa(9569, Yht2, QStringLiteral("se_ValitseHakemisto"), [&] {
        // A path already in the field is the starting point, and the folder given is used only
        // when the field is blank; the two are not joined as in the file dialogs.
        QString alku = Teksti(tekstikentta).trimmed();
        if (alku.isEmpty())
            alku = alkukansio;
        QString valinta = UI().ValitseKansio(otsikko, alku);
        if (valinta.isEmpty())
            return;
        // The field ends up with a closing "/", so a file name can be added to it directly.
        if (!valinta.endsWith(QLatin1Char('/')))
            valinta += QLatin1Char('/');
        AsetaTeksti(tekstikentta, valinta);
    });
}

QString fe_AvaaTiedosto(const QString& alku, const QString& otsikko, const QString& kuvaus, const QString& tarkenne)
{
    QString valinta;
    Suojaa(9099, Yhteinen, QStringLiteral("fe_AvaaTiedosto"), [&] {
        QString kansio, nimi;
        // Must run before the dialog call, which takes both parts from it.
        JaaAlku(alku, kansio, nimi);
        valinta = UI().AvaaTiedosto(otsikko, Alku(kansio, nimi), Suodatin(kuvaus, tarkenne));
    });
    return valinta;
}

QString fe_TallennaNimella(const QString& alku, const QString& otsikko, const QString& kuvaus,
                           const QString& tarkenne)
{
    QString valinta;
    Suojaa(9100, Yhteinen, QStringLiteral("fe_TallennaNimella"), [&] {
        QString kansio, nimi;
        JaaAlku(alku, kansio, nimi);
        // The filter is built from the extension directly, without the pass-through for ready
        // filters, so a bare extension is expected here.
        valinta = Tarkenteella(
            UI().TallennaTiedosto(otsikko, Alku(kansio, nimi), TiedostoSuodatin(kuvaus, tarkenne)), tarkenne);
    });
    return valinta;
}

QString fe_TallennaTiedosto(const QString& tiedostonimi, const QString& alkukansio, const QString& otsikko,
                            const QString& kuvaus, const QString& tarkenne)
{
    QString valinta;
    Suojaa(9100, Yhteinen, QStringLiteral("fe_TallennaTiedosto"), [&] {
        // The name and the folder come as separate arguments, so the marks "*" and "?" have no
        // special meaning here.
        valinta = Tarkenteella(UI().TallennaTiedosto(otsikko, Alku(alkukansio, tiedostonimi),
                                                     TiedostoSuodatin(kuvaus, tarkenne)),
                               tarkenne);
    });
    return valinta;
}
