/*
 * Wraps the Vuorovaikutus that UI() gives at installation in one that forwards each call, with a
 * timer running while a question waits for its answer. If the timer fires with a modal window
 * open, the test fails and the window is closed, so the blocked call can return and the run goes
 * on.
 */
#include "support/vastausvahti.h"

#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

int gVastausaika = 60000;

// While it lives, closes the modal window open after each answer time and
// fails the test, naming `kuvaus`.
class Vartija {
public:
    explicit Vartija(QString kuvaus) : kuvaus_(std::move(kuvaus))
    {
        // The timeout arrives through the event loop that the modal window itself runs, so it can
        // fire while the forwarded call is still blocked. The connection ends with ajastin_, a
        // member, so the captured this stays valid.
        QObject::connect(&ajastin_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            ADD_FAILURE() << "Vastaamaton ikkuna: " << kuvaus_.toStdString();
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        // The timer repeats: at 60000 ms, a second window left open in the same call is closed at
        // the 120000 ms tick. The time is read here, so a later change affects only new guards.
        ajastin_.start(gVastausaika);
    }

private:
    QString kuvaus_;
    QTimer ajastin_;
};

class Vastausvahti : public Vuorovaikutus {
public:
    explicit Vastausvahti(Vuorovaikutus* seuraava) : s_(seuraava) {}
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
    {
        // The guard needs a name: an unnamed temporary would be destroyed before the forwarded
        // call began.
        Vartija v(QStringLiteral("viesti: ") + teksti);
        return s_->MsgBox(teksti, tyyli, otsikko);
    }
    QString InputBox(const QString& kehote, const QString& otsikko, const QString& oletus, bool* peruttu) override
    {
        Vartija v(QStringLiteral("syöte: ") + kehote);
        return s_->InputBox(kehote, otsikko, oletus, peruttu);
    }
    QString AvaaTiedosto(const QString& otsikko, const QString& kansio, const QString& suodatin) override
    {
        Vartija v(QStringLiteral("avaa: ") + otsikko);
        return s_->AvaaTiedosto(otsikko, kansio, suodatin);
    }
    QString TallennaTiedosto(const QString& otsikko, const QString& oletus, const QString& suodatin) override
    {
        Vartija v(QStringLiteral("tallenna: ") + otsikko);
        return s_->TallennaTiedosto(otsikko, oletus, suodatin);
    }
    QString ValitseKansio(const QString& otsikko, const QString& kansio) override
    {
        Vartija v(QStringLiteral("kansio: ") + otsikko);
        return s_->ValitseKansio(otsikko, kansio);
    }
    QString ValitseTulostin(const QString& nykyinen) override
    {
        Vartija v(QStringLiteral("tulostin: ") + nykyinen);
        return s_->ValitseTulostin(nykyinen);
    }
    bool ValitseFontti(FonttiValinta& fontti) override
    {
        Vartija v(QStringLiteral("fontti: ") + fontti.nimi);
        return s_->ValitseFontti(fontti);
    }
    bool ValitseVari(qint64& vari) override
    {
        Vartija v(QStringLiteral("väri"));
        return s_->ValitseVari(vari);
    }
    // Nothing is asked here, so no timer is needed.
    void Tilarivi(const QString& teksti) override { s_->Tilarivi(teksti); }

private:
    Vuorovaikutus* s_;
};

}  // namespace

void AsennaVastausvahti()
{
    static Vastausvahti* vahti = nullptr;
    if (vahti) return;
    // UI() is read before the swap below; read after it, the wrapper would forward to itself
    // without end.
    vahti = new Vastausvahti(&UI());
    AsetaVuorovaikutus(vahti);
}

// Returns the earlier time so that the caller can put it back.
int AsetaVastausaika(int ms)
{
    const int vanha = gVastausaika;
    gVastausaika = ms;
    return vanha;
}
