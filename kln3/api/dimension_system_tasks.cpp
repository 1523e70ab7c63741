// The public operation through which the host runs one task of a batch
// that the solver offered it. The host may call it from any of its
// threads while the solver waits for the batch: the call's number comes
// from the atomic call counter, and its journal record is written line by
// line under the journal's locks.

#include "kln3/include/kln3_dimension_system.h"

#include "kln3/api/journal_encodings.h"
#include "kln3/api/public_call.h"
#include "kln3/api/task_manager.h"

KLN3_task_outcome KLN3_dimension_system::run_single_task(void* task, int index)
{
    KLN3_public_call call(this, "KLN3_run_single_task");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << static_cast<const void*>(task) << index << jendl;
    const KLN3_task_outcome result =
        task ? static_cast<KLN3_int_task_manager*>(task)->run_task(index) : KLN3_TASK_OUTCOME_INVALID;
    if (call.journalling())
        r << static_cast<const void*>(task) << index << returning << result << jendl;
    return result;
}

KLN3_task_outcome KLN3_run_single_task(KLN3_dimension_system* system, void* task, int index)
{
    return system->run_single_task(task, index);
}
