// Resource numbers of the sample messages, shared by Messages.rc and the code. The group
// captions are also the items' sort and group priorities, so their order is the order
// of the groups.
#pragma once

#define IDB_MESSAGE_ICONS 200 // ten 16 x 16 images, magenta transparent

#define IDS_GROUP_DATE_OLDER 2000
#define IDS_GROUP_DATE_THISYEAR 2001
#define IDS_GROUP_DATE_THISMONTH 2002
#define IDS_GROUP_DATE_TODAY 2003
#define IDS_GROUP_CHECKED 2004
#define IDS_GROUP_UNCHECKED 2005
#define IDS_IMPORTANCE_HIGH 2006
#define IDS_IMPORTANCE_NORMAL 2007
#define IDS_IMPORTANCE_LOW 2008
#define IDS_GROUP_WITHATTACHMENTS 2009
#define IDS_GROUP_NOATTACHMENTS 2010
