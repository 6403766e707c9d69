/*
 * Owns the store and keeps the listing's sort and filter settings; each setter writes its fields
 * and emits its signal only when a value actually changes, so listeners are not woken for nothing.
 */
#include "store/programstate.h"

#include "store/tables.h"

ProgramState::ProgramState(const QString& programDir, QObject* parent)
    : ProgramState(std::make_unique<Store>(programDir), parent)
{
}

ProgramState::ProgramState(std::unique_ptr<Store> store, QObject* parent)
    : QObject(parent), store_(std::move(store))
{
}

ProgramState::~ProgramState() = default;

bool ProgramState::addKnownSource(const QString& source)
{
    QStringList& known = store_->SourcesConnues;
    // Empty sources and exact duplicates are refused, so each source stays once, in the order it
    // was first met.
    if (source.isEmpty() || known.contains(source, Qt::CaseSensitive)) return false;
    known.append(source);
    return true;
}

void ProgramState::setSort(const QString& tri, const QString& sens)
{
    if (tri == Tri && sens == Sens) return;
    Tri = tri;
    Sens = sens;
    emit sortChanged();
}

void ProgramState::setMasquerTerminees(bool on)
{
    if (on == MasquerTerminees) return;
    MasquerTerminees = on;
    emit filtersChanged();
}

void ProgramState::setAlarmesSeules(bool on)
{
    // Returns early only when nothing would change: calling with true while RelancesSeules is on
    // still goes on, turning that filter off and signalling.
    if (on == AlarmesSeules && (!on || !RelancesSeules)) return;
    AlarmesSeules = on;
    if (on) RelancesSeules = false;
    emit filtersChanged();
}

void ProgramState::setRelancesSeules(bool on)
{
    if (on == RelancesSeules && (!on || !AlarmesSeules)) return;
    RelancesSeules = on;
    if (on) AlarmesSeules = false;
    emit filtersChanged();
}

int ProgramState::chosenCandidature() const
{
    return findChosen(std::as_const(*store_).candidatures(), IdCandidature, PositionCandidature);
}
