/*
 * Plays the user from a queue of prepared answers and keeps a log of what was shown. The queueing
 * methods append to `jono_` and return the object, so a test can chain them in the order the
 * routine will ask. The dialog overrides pass through Seuraava, which logs the question, tries the
 * head of the queue and reports a question left unanswered. Each override then turns a missing
 * answer into its own cancel result. Afterwards a test reads the log, the unexpected questions and
 * the unused answers.
 */
#include "platform/forms/vuorovaikutusskripti.h"

#include "platform/forms/valinnantarkistus.h"

VuorovaikutusSkripti& VuorovaikutusSkripti::Vastaa(int vastaus, const QString& osa)
{
    jono_.append({Laji::Viesti, osa, vastaus, {}, false, {}});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::Syota(const QString& teksti, const QString& osa)
{
    jono_.append({Laji::Syote, osa, 0, teksti, false, {}});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::PeruSyote(const QString& osa)
{
    // The `true` is what separates a cancelled input from Syota with an empty text: both give "",
    // but they set `peruttu` differently.
    jono_.append({Laji::Syote, osa, 0, {}, true, {}});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::ValitseAvattava(const QString& polku, const QString& osa)
{
    jono_.append({Laji::Avaa, osa, 0, polku, false, {}});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::ValitseTallennettava(const QString& polku, const QString& osa)
{
    jono_.append({Laji::Tallenna, osa, 0, polku, false, {}});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::ValitseKansioksi(const QString& kansio, const QString& osa)
{
    jono_.append({Laji::Kansio, osa, 0, kansio, false, {}});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::ValitseTulostimeksi(const QString& nimi)
{
    jono_.append({Laji::Tulostin, {}, 0, nimi, false, {}});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::ValitseFontiksi(const FonttiValinta& fontti)
{
    jono_.append({Laji::Fontti, {}, 0, {}, false, fontti});
    return *this;
}
VuorovaikutusSkripti& VuorovaikutusSkripti::PeruFontti()
{
    jono_.append({Laji::Fontti, {}, 0, {}, true, {}});
    return *this;
}

// A record gives up to two entries, title before text, so positions here do not match those in
// Naytetyt().
QStringList VuorovaikutusSkripti::Tekstit() const
{
    QStringList t;
    for (const Naytetty& n : naytetyt_) {
        if (!n.otsikko.isEmpty())
            t << n.otsikko;
        if (!n.teksti.isEmpty())
            t << n.teksti;
    }
    return t;
}

bool VuorovaikutusSkripti::Naytettiin(const QString& osa) const
{
    for (const Naytetty& n : naytetyt_)
        if (n.teksti.contains(osa) || n.otsikko.contains(osa))
            return true;
    return false;
}

QString VuorovaikutusSkripti::LajinNimi(Laji laji)
{
    switch (laji) {
    case Laji::Viesti: return QStringLiteral("viesti");
    case Laji::Syote: return QStringLiteral("syöte");
    case Laji::Avaa: return QStringLiteral("avattava tiedosto");
    case Laji::Tallenna: return QStringLiteral("tallennettava tiedosto");
    case Laji::Kansio: return QStringLiteral("kansio");
    case Laji::Tulostin: return QStringLiteral("tulostin");
    case Laji::Fontti: return QStringLiteral("fontti");
    case Laji::Tilarivi: return QStringLiteral("tilarivi");
    }
    return QString();
}

// For example Vastaa(vbYes, "Poista") becomes: viesti "Poista" -> 6. A cancelled input or font
// answer has no arrow part.
QStringList VuorovaikutusSkripti::Kayttamattomat() const
{
    QStringList t;
    for (const Vastaus& v : jono_) {
        QString kuvaus = LajinNimi(v.laji);
        if (!v.osa.isEmpty())
            kuvaus += QStringLiteral(" \"") + v.osa + '"';
        if (v.laji == Laji::Viesti)
            kuvaus += QStringLiteral(" -> ") + QString::number(v.luku);
        else if (!v.teksti.isEmpty())
            kuvaus += QStringLiteral(" -> ") + v.teksti;
        t << kuvaus;
    }
    return t;
}

const VuorovaikutusSkripti::Vastaus* VuorovaikutusSkripti::Seuraava(Laji laji, const QString& teksti,
                                                                   const QString& otsikko, int tyyli, bool kysymys)
{
    // Logged before matching, so that the callers can complete this record through
    // `naytetyt_.last()`. The failure handler runs before they do, and must not show anything
    // through this object, or last() would be another record.
    naytetyt_.append({laji, teksti, otsikko, tyyli, {}, {}});
    // Only the head of the queue is tried. An answer without a fragment fits a question but not a
    // notice, so a plain vbYes is not spent on an "OK" box in between. A head that does not fit
    // stays and holds back those behind it: with Vastaa then Syota queued, an InputBox asked first
    // goes unanswered.
    const bool sopii = !jono_.isEmpty() && jono_.first().laji == laji &&
                       (jono_.first().osa.isEmpty() ? kysymys
                                                    : teksti.contains(jono_.first().osa) ||
                                                          otsikko.contains(jono_.first().osa));
    if (sopii) {
        // The answer leaves the queue, so it is kept in a member for the returned pointer to stay
        // valid. The next match overwrites it.
        kaytetty_ = jono_.takeFirst();
        return &kaytetty_;
    }
    if (kysymys) {
        QString kuvaus = LajinNimi(laji) + QStringLiteral(": ") + teksti;
        if (!otsikko.isEmpty())
            kuvaus += QStringLiteral(" [") + otsikko + ']';
        if (!jono_.isEmpty())
            kuvaus += QStringLiteral(" (seuraava vastaus: ") + Kayttamattomat().first() + ')';
        odottamattomat_ << kuvaus;
        if (virhe_)
            virhe_(kuvaus);
    }
    return nullptr;
}

int VuorovaikutusSkripti::MsgBox(const QString& teksti, int tyyli, const QString& otsikko)
{
    const QList<int> vastaukset = MsgBoxVastaukset(tyyli);
    const bool ilmoitus = vastaukset == QList<int>{vbOK};
    // The default title is filled in before matching, so a fragment may also match the program's
    // name and the log holds the title as shown.
    const Vastaus* v =
        Seuraava(Laji::Viesti, teksti, otsikko.isEmpty() ? OletusOtsikko() : otsikko, tyyli, !ilmoitus);
    if (v)
        return v->luku;
    if (ilmoitus)
        return vbOK;
    // Boxes without a cancel button get their last one: vbYesNo gives vbNo, vbYesNoCancel gives
    // vbCancel.
    return vastaukset.contains(vbCancel) ? vbCancel : vastaukset.last();
}

QString VuorovaikutusSkripti::InputBox(const QString& kehote, const QString& otsikko, const QString& oletus, bool* peruttu)
{
    const Vastaus* v = Seuraava(Laji::Syote, kehote, otsikko.isEmpty() ? OletusOtsikko() : otsikko, 0, true);
    naytetyt_.last().alku = oletus;
    const bool peru = !v || v->peru;
    if (peruttu)
        *peruttu = peru;
    return peru ? QString() : v->teksti;
}

QString VuorovaikutusSkripti::AvaaTiedosto(const QString& otsikko, const QString& kansio, const QString& suodatin)
{
    // The dialog title is passed as the text, so an answer's fragment is sought there.
    const Vastaus* v = Seuraava(Laji::Avaa, otsikko, QString(), 0, true);
    naytetyt_.last().alku = kansio;
    naytetyt_.last().suodatin = suodatin;
    // The record is completed before this call, which receives this object and might log more. An
    // empty path stands for both a scripted cancel and a missing answer.
    return TarkistettuValinta(*this, v ? v->teksti : QString());
}

QString VuorovaikutusSkripti::TallennaTiedosto(const QString& otsikko, const QString& oletus, const QString& suodatin)
{
    const Vastaus* v = Seuraava(Laji::Tallenna, otsikko, QString(), 0, true);
    naytetyt_.last().alku = oletus;
    naytetyt_.last().suodatin = suodatin;
    return TarkistettuValinta(*this, v ? v->teksti : QString());
}

QString VuorovaikutusSkripti::ValitseKansio(const QString& otsikko, const QString& kansio)
{
    const Vastaus* v = Seuraava(Laji::Kansio, otsikko, QString(), 0, true);
    naytetyt_.last().alku = kansio;
    return TarkistettuValinta(*this, v ? v->teksti : QString());
}

QString VuorovaikutusSkripti::ValitseTulostin(const QString& nykyinen)
{
    const Vastaus* v = Seuraava(Laji::Tulostin, nykyinen, QString(), 0, true);
    return v ? v->teksti : QString();
}

bool VuorovaikutusSkripti::ValitseFontti(FonttiValinta& fontti)
{
    const Vastaus* v = Seuraava(Laji::Fontti, fontti.nimi, QString(), 0, true);
    // On cancel the caller's font is left untouched.
    if (!v || v->peru)
        return false;
    fontti = v->fontti;
    return true;
}

void VuorovaikutusSkripti::Tilarivi(const QString& teksti)
{
    // Bypasses Seuraava, so a status notice neither uses an answer nor counts as unexpected.
    naytetyt_.append({Laji::Tilarivi, teksti, QString(), 0, {}, {}});
}
