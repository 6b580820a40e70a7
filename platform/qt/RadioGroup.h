#pragma once

// A group box of radio buttons used as one control with an item index, as
// the dialog's orientation and unit groups are: items in the order of their
// names, -1 when none is selected.

class QGroupBox;

int ItemIndex(const QGroupBox* group);
// An index past the last item selects the last one; a negative one, none.
void SetItemIndex(QGroupBox* group, int index);
