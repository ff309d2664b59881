#pragma once
// The single-running-copy check: the first copy holds a lock and listens;
// a second copy learns that one is running and can ask it to come forward.
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QLocalServer;

class AinoaKopio : public QObject {
    Q_OBJECT
public:
    explicit AinoaKopio(const QString& avain, QObject* parent = nullptr);
    ~AinoaKopio() override;
    // True when this process got the lock (no other copy runs).
    bool Ensimmainen();
    // Asks the running copy to come to the front; false when none answered.
    bool HerataToinen(const QString& viesti = QString());

signals:
    void viestiSaapui(const QString& viesti);

private:
    QString avain_;
    std::unique_ptr<QLockFile> lukko_;
    QLocalServer* palvelin_ = nullptr;
};
