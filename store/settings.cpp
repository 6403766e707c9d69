#include "store/settings.h"

#include "store/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <utility>

namespace
{

QString& file()
{
    static QString f;
    return f;
}

// What the user must be told: into the caller's list, or to standard error.
void tell(QStringList* messages, const QString& text)
{
    if (messages)
        messages->append(text);
    else
        qWarning("%s", qUtf8Printable(text));
}

// The damaged settings file set aside in this run, empty when none was.
QString& damagedCopy()
{
    static QString path;
    return path;
}

// A settings file whose lines cannot all be read keeps what can be read;
// the rest is lost at the next write. Before that, the file is copied to
// backup/ once, and the user is told once which file it is and where the
// copy is.
void keepDamaged(const QSettings& s, QStringList* messages)
{
    if (s.status() != QSettings::FormatError || !damagedCopy().isEmpty()) return;
    const QFileInfo info(file());
    const QString folder = info.absolutePath() + QStringLiteral("/backup");
    QDir().mkpath(folder);
    const QString copy = folder + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral("-endommagé-") +
                         wallclock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                         QLatin1Char('.') + info.suffix();
    damagedCopy() = copy;
    const bool copied = QFile::copy(file(), copy);
    tell(messages, QStringLiteral("Le fichier de réglages ") + QDir::toNativeSeparators(file()) +
                       QStringLiteral(" est endommagé : les réglages qui n'ont pu y être lus "
                                      "reprennent leur valeur par défaut.") +
                       (copied ? QStringLiteral("\nUne copie du fichier est gardée sous ") +
                                     QDir::toNativeSeparators(copy) + QLatin1Char('.')
                               : QStringLiteral("\nSa copie n'a pas pu être faite dans ") +
                                     QDir::toNativeSeparators(folder) + QLatin1Char('.')));
}

QString settingName(const settings::Key& key)
{
    QString k = QString::fromLatin1(key.group);
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k + QLatin1Char('/') + QString::fromLatin1(key.name);
}

const QString ReadFailure = QStringLiteral("Impossible de lire la base de registres");

// The stored text of a setting, empty when it was never written.
QString stored(const settings::Key& key, QStringList* messages)
{
    const QFileInfo info(file());
    if (info.exists() && (!info.isFile() || !info.isReadable())) {
        tell(messages, ReadFailure);
        return QString();
    }
    QSettings s(file(), QSettings::IniFormat);
    // The file is read at the first value asked; its status follows.
    const QString value = s.value(settingName(key)).toString();
    if (s.status() == QSettings::AccessError) {
        tell(messages, ReadFailure);
        return QString();
    }
    keepDamaged(s, messages);
    return value;
}

} // namespace

void setRegistryFile(const QString& path)
{
    file() = path;
    damagedCopy().clear();
}
QString registryFile()
{
    return file();
}

namespace settings
{

QString text(const TextKey& key, QStringList* messages)
{
    const QString value = stored(key, messages);
    return value.isEmpty() ? QString::fromLatin1(key.fallback) : value;
}

int number(const NumberKey& key, QStringList* messages)
{
    bool ok = false;
    const int value = stored(key, messages).toInt(&ok);
    return ok ? value : QByteArray(key.fallback).toInt();
}

bool set(const Key& key, const QString& value, QStringList* messages)
{
    return set(QList<std::pair<Key, QString>>{{key, value}}, messages);
}

bool set(const QList<std::pair<Key, QString>>& values, QStringList* messages)
{
    const QFileInfo info(file());
    bool ok = !info.exists() || (info.isFile() && info.isWritable());
    if (ok) {
        QSettings s(file(), QSettings::IniFormat);
        s.allKeys(); // reads the file, and with it its status
        keepDamaged(s, messages);
        const bool damaged = s.status() == QSettings::FormatError;
        for (const auto& [key, value] : values)
            s.setValue(settingName(key), value);
        s.sync();
        // A damaged file keeps its reading status: read back what was written.
        if (damaged) {
            const QSettings back(file(), QSettings::IniFormat);
            for (const auto& [key, value] : values)
                ok = ok && back.value(settingName(key)) == value;
        } else {
            ok = s.status() == QSettings::NoError;
        }
    }
    if (!ok)
        tell(messages, QStringLiteral("Erreur lors de la mise à jour de la base de registres"));
    return ok;
}

} // namespace settings
