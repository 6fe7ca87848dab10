/*
 * Links class descriptors into one list and answers two questions from them: which class bears a
 * name, and whether one class derives from another. Registrar objects push descriptors during
 * static initialisation; name lookups then follow nextRegistered, while derivation tests follow
 * baseClass.
 */
#include "framework/core/Object.h"

#include <cstring>

namespace {

// Head of the registry; classes register during static initialisation.
const CRuntimeClass*& RegistryHead()
{
    // Ready before a registrar first runs, in whatever order the source files are initialised.
    static const CRuntimeClass* head = nullptr;
    return head;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static const CRuntimeClassRegistrar registrarCObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject() const
{
    return createObject ? createObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // A class counts as derived from itself; a null base matches nothing.
    for (const CRuntimeClass* current = this; current; current = current->baseClass)
    {
        if (current == base)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (!name)
        return nullptr;
    for (const CRuntimeClass* current = RegistryHead(); current; current = current->nextRegistered)
    {
        if (strcmp(current->className, name) == 0)
            return current;
    }
    return nullptr;
}

void CRuntimeClass::Register(const CRuntimeClass* runtimeClass)
{
    // New entries go in front, so of two equal names FromName finds the later one.
    runtimeClass->nextRegistered = RegistryHead();
    RegistryHead() = runtimeClass;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

void CObject::Serialize(CArchive&)
{
}
