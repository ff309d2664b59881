#include "documents/frmOdotaHtml.h"

#include "output/ruutuajo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmOdotaHtml::frmOdotaHtml(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmOdotaHtml"));
    setWindowTitle(QString());
    setWindowModality(Qt::ApplicationModal);
    Label1 = new QLabel(QStringLiteral("Laadin html-muotoista tilikausitulostetta. Odota..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblNumero = new QLabel(QStringLiteral("1"), this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    cmdKeskeyta = new QPushButton(QStringLiteral("&Keskeytä"), this);
    cmdKeskeyta->setObjectName(QStringLiteral("cmdKeskeyta"));
    connect(cmdKeskeyta, &QPushButton::clicked, this, &frmOdotaHtml::cmdKeskeyta_Click);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(lblNumero);
    v->addWidget(cmdKeskeyta);
    piirretty_.start();
}

bool frmOdotaHtml::Askel()
{
    ++maara_;
    if (piirretty_.elapsed() < 100) return !keskeytetty_;
    lblNumero->setText(QString::number(maara_));
    QCoreApplication::processEvents();
    piirretty_.restart();
    return !keskeytetty_;
}

void frmOdotaHtml::Odota(Ruutuajo& ajo)
{
    if (keskeytetty_) {
        ajo.Pysayta();
        return;
    }
    // The run tells of its lines and its end only from this thread's event loop.
    QEventLoop silmukka;
    const qint64 alku = maara_;
    const auto kasvoi = connect(&ajo, &Ruutuajo::Kasvoi, this, [this, alku](qint64 riveja) {
        maara_ = alku + riveja;
        lblNumero->setText(QString::number(maara_));
    });
    const auto loppui = connect(&ajo, &Ruutuajo::Loppui, &silmukka, &QEventLoop::quit);
    ajo_ = &ajo;
    silmukka_ = &silmukka;
    silmukka.exec();
    ajo_ = nullptr;
    silmukka_ = nullptr;
    disconnect(kasvoi);
    disconnect(loppui);
}

void frmOdotaHtml::cmdKeskeyta_Click()
{
    keskeytetty_ = true;
    cmdKeskeyta->setEnabled(false);
    // The report may take a moment to unwind: the window says at once that
    // it is stopping, painted before anything else is done.
    Label1->setText(QStringLiteral("Keskeytetään..."));
    repaint();
    // The worker is told to stop and the window goes on answering while it
    // unwinds (dropping a long unfinished file takes its time); its end
    // ends the wait.
    if (ajo_) ajo_->Keskeyta();
    else if (silmukka_) silmukka_->quit();
}

void frmOdotaHtml::reject() { cmdKeskeyta_Click(); }
