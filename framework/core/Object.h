// Run-time class information: create an object from its class name and test whether
// it derives from a class. Persistent report objects are recreated by name when a
// stream is loaded, so every creatable class registers itself at start-up.
#pragma once

#include <windows.h>

class CObject;
class CArchive;

// What a class tells about itself at run time: its name, schema, base class and how to
// create one by name.
struct CRuntimeClass
{
    const char* className;
    int objectSize;
    UINT schema;                          // 0xFFFF for classes that are not persistent
    CObject* (*createObject)();           // null for classes that cannot be created by name
    const CRuntimeClass* baseClass;
    mutable const CRuntimeClass* nextRegistered; // link of the registry list

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    // The registered class with this exact name, or null.
    static const CRuntimeClass* FromName(const char* name);
    static void Register(const CRuntimeClass* runtimeClass);
};

// Adds a class to the registry when the program starts.
struct CRuntimeClassRegistrar
{
    explicit CRuntimeClassRegistrar(const CRuntimeClass* runtimeClass) { CRuntimeClass::Register(runtimeClass); }
};

#define RUNTIME_CLASS(className) (&className::class##className)

#define DECLARE_DYNAMIC(className)                                                                                    \
public:                                                                                                               \
    static const CRuntimeClass class##className;                                                                      \
    static const CRuntimeClass* GetThisClass() { return &class##className; }                                          \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(className)                                                                                  \
    DECLARE_DYNAMIC(className)                                                                                        \
    static CObject* CreateObject();

#define DECLARE_SERIAL(className) DECLARE_DYNCREATE(className)

#define TABULON_IMPLEMENT_RUNTIMECLASS(className, baseClassName, schemaNumber, creator)                               \
    const CRuntimeClass className::class##className = {#className,       sizeof(className), schemaNumber, creator,  \
                                                       RUNTIME_CLASS(baseClassName), nullptr};                       \
    static const CRuntimeClassRegistrar registrar##className(&className::class##className);                          \
    const CRuntimeClass* className::GetRuntimeClass() const { return RUNTIME_CLASS(className); }

#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                                   \
    TABULON_IMPLEMENT_RUNTIMECLASS(className, baseClassName, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(className, baseClassName)                                                                 \
    CObject* className::CreateObject() { return new className; }                                                      \
    TABULON_IMPLEMENT_RUNTIMECLASS(className, baseClassName, 0xFFFF, className::CreateObject)

#define IMPLEMENT_SERIAL(className, baseClassName, schemaNumber)                                                      \
    CObject* className::CreateObject() { return new className; }                                                      \
    TABULON_IMPLEMENT_RUNTIMECLASS(className, baseClassName, schemaNumber, className::CreateObject)

// The root of the framework's classes: run-time class information and creation by class name.
class CObject
{
public:
    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    virtual void Serialize(CArchive& archive);
};

// Checked downcast: null when the object is not of the class.
template <class T>
T* DynamicDowncast(CObject* object)
{
    return object && object->IsKindOf(T::GetThisClass()) ? static_cast<T*>(object) : nullptr;
}
