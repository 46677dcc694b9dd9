// Texts of the sound device's result codes and the checking of results.
#include "ds_result.h"

#include "infra/log.h"

std::string DSErrorText(HRESULT result) {
    switch (result) {
        case DS_OK:
            return "The request completed successfully.";
        case DSERR_NOTIMPL:
            return "The function called is not supported at this time.";
        case DSERR_NOINTERFACE:
            return "The requested COM interface is not available.";
        case DSERR_GENERIC:
            return "An undetermined error occurred inside the DirectSound subsystem.";
        case DSERR_NOAGGREGATION:
            return "The object does not support aggregation.";
        case DSERR_ACCESSDENIED:
            return "Access is denied.";
        case DSERR_OUTOFMEMORY:
            return "The DirectSound subsystem could not allocate sufficient memory to complete the "
                   "caller\xB4s request.";
        case DSERR_INVALIDPARAM:
            return "An invalid parameter was passed to the returning function.";
        case DSERR_ALLOCATED:
            return "The request failed because resources, such as a priority level, were already in use "
                   "by another caller.";
        case DSERR_CONTROLUNAVAIL:
            return "The control (volume, pan, and so forth) requested by the caller is not available.";
        case DSERR_INVALIDCALL:
            return "This function is not valid for the current state of this object.";
        case DSERR_PRIOLEVELNEEDED:
            return "The caller does not have the priority level required for the function to succeed.";
        case DSERR_BADFORMAT:
            return "The specified wave format is not supported.";
        case DSERR_NODRIVER:
            return "No sound driver is available for use.";
        case DSERR_ALREADYINITIALIZED:
            return "The object is already initialized.";
        case DSERR_BUFFERLOST:
            return "The buffer memory has been lost and must be restored.";
        case DSERR_OTHERAPPHASPRIO:
            return "Another application has a higher priority level, preventing this call from "
                   "succeeding.";
        case DSERR_UNINITIALIZED:
            return "The IDirectSound::Initialize method has not been called or has not been called "
                   "successfully before other methods were called.";
        case DSERR_BUFFERTOOSMALL:
            return "Tried to create a DSBCAPS_CTRLFX buffer shorter than DSBSIZE_FX_MIN milliseconds.";
        case DSERR_DS8_REQUIRED:
            return "Attempt to use DirectSound 8 functionality on an older DirectSound object.";
        case DSERR_SENDLOOP:
            return "A circular loop of send effects was detected.";
        case DSERR_BADSENDBUFFERGUID:
            return "The GUID specified in an audiopath file does not match a valid MIXIN buffer.";
        case DSERR_OBJECTNOTFOUND:
            return "The object requested was not found (numerically equal to DMUS_E_NOT_FOUND).";
        default:
            return "Unrecognized Error";
    }
}

void DSCheck(HRESULT result) {
    if (result == DS_OK) return;
    WriteLog("DSCheck : " + std::to_string(result));
    WriteLog(DSErrorText(result));
    if (result == DSERR_BUFFERLOST) throw EDirectXBufferLostError();
    throw EDirectXError(DSErrorText(result), result);
}
