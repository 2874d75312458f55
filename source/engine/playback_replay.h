// The replay of the other side's recorded phase: rewinding to the recorded starting positions,
// playing the records one by one with their texts, and stepping back. It plays on the live
// tables; startReplay takes an undo snapshot first and restores it afterwards.
#pragma once

#include <string>
#include <vector>

class PlaybackReplay {
public:
    // `watchingSide` is the side that watches the other's phase (0 or 1).
    explicit PlaybackReplay(int watchingSide);

    // Empties every hex, marks every hex as seen by both sides but identified by neither, and
    // puts back the recorded starting positions. Afterwards the next record is the first event.
    void rewind();
    // Plays records until one is visible to the watching side or the end is reached; false at
    // the end (nothing left to play).
    bool stepForward();
    // Goes back to the visible event before the current one and plays it; with none, stays
    // rewound at the first event.
    void stepBack();
    // The delay after playing a record of this kind, in milliseconds.
    static int delayAfterKind(int kind);

    int nextRecord() const { return next_; }
    int firstEvent() const { return first_; }
    bool atEnd() const;
    // The kind of the record played last (the delay the timer waits after it).
    int lastKind() const { return lastKind_; }
    // The texts of the events played so far, oldest first.
    const std::vector<std::string>& texts() const { return texts_; }

private:
    // Plays one record; `shown` adds its text and presents it. Answers whether it was visible.
    bool playRecord(int index, bool shown);
    bool isVisible(int index) const;
    // The records that may be read: the stored count, never beyond the buffer.
    int storedCount() const;

    int watchingSide_;
    int next_ = 0;
    int first_ = 0;
    int lastKind_ = 0;
    std::vector<std::string> texts_;
};
