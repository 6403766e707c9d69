#pragma once
// A frame for a page tested alone, without the whole program around it:
// it records what the page asked the frame to show.

#include "platform/frameservices.h"

#include <QStringList>

class FakeFrame : public FrameServices
{
public:
    void setStatusText(const QString& text) override
    {
        status = text;
        statuses.append(text);
    }
    QString statusText() const override { return status; }
    void progressStart(qint64 maximum) override
    {
        progressShown = true;
        progressMax = maximum;
        progress = 0;
    }
    void progressStep(qint64 steps) override { progress += steps; }
    void progressHide() override { progressShown = false; }
    void setSortMenuVisible(bool visible) override { sortMenu = visible; }
    void checkSort(int position) override { sortChecked = position; }
    void checkDirection(bool on) override { descending = on; }
    void placePanels() override { ++panelsPlaced; }

    QString status;
    QStringList statuses;
    bool progressShown = false;
    qint64 progressMax = 0, progress = 0;
    bool sortMenu = true;
    int sortChecked = -1;
    bool descending = false;
    int panelsPlaced = 0;
};
