-- Entry 1: the eBay sign-in page; the feedback manager recognises it by "eBayISAPI.dll?SignIn".
-- Entry 3: the feedback page; VKMIT (own member name), KMIT (partner) and ARTNR (item) are filled in.
INSERT INTO ListeURL (URL, Nummer) VALUES ('https://signin.ebay.de/ws/eBayISAPI.dll?SignIn', 1);
INSERT INTO ListeURL (URL, Nummer) VALUES ('https://feedback.ebay.de/ws/eBayISAPI.dll?LeaveFeedback2&useridfrom=VKMIT&useridto=KMIT&item=ARTNR', 3);
